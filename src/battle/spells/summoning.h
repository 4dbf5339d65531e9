#pragma once

#include "engine/scene/template_ref.h"
#include "platform/rooms/room_view.h"

namespace korvane {

/// The spell that raises troops around it, one after the other, and then crumbles.
class baseSpawnMagic final : public RoomComponent {
public:
    static void describe(Description<baseSpawnMagic>& type);

private:
    void onCreate() override;
    void onStart() override;
    void spawnTroop();
    void destroyMe();
    void destroyPun(int viewid);

    float spawnDelay = 0.8F;  ///< Seconds between two troops, and before the first.
    TemplateRef troopSpawn;
    TemplateRef debriRock;
    TemplateRef debriWood;
    int count = 0;
};

}  // namespace korvane

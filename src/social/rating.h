#pragma once

#include "engine/scene/component.h"

namespace korvane {

class GameManager;

/// Counts the loads of its scene, and from the fifth on asks for a rating.
class RateMe final : public Component {
public:
    static void describe(Description<RateMe>& type);

private:
    void onCreate() override;
    void onStart() override;
    bool wanted() const;

    Ref<GameManager> gm;
    int launchCount = 0;
};

}  // namespace korvane

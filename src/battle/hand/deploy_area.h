#pragma once

#include <optional>

#include "battle/landing.h"
#include "engine/content/asset.h"
#include "platform/rooms/room_view.h"
#include "platform/rooms/stream.h"

namespace korvane {

class Elixir;
class Account;
class Sound;
class Troop;
struct RayHit;

/// A deploy area. While it is switched on and of the player's side, it follows the finger with the selected card's
/// ghost and plays the card on release: on any area of that side, and a spell on those of the other too.
class DotClick final : public RoomComponent, public Streamed {
public:
    static void describe(Description<DotClick>& type);

    /// Those of all areas.
    void destroyGhosts();

private:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override { destroyGhosts(); }
    void onFrame() override;
    /// The owner names an area, its own, and each copy hangs itself below the one named.
    void writeStream(StreamWriter& stream) const override { stream.write(view().id()); }
    void readStream(StreamReader& stream) override;

    /// Where the pointer is, if the selected card may be played there.
    std::optional<RayHit> aim() const;
    void moveGhost(const RayHit& hit);
    void release();
    void place(Vec3 point);
    void cycleHand(Object& played);
    Routine previewOnceDealt();
    void showNextCard();
    void playSound(int viewid);

    LayerMask troopsnbuildings;  ///< What stops the pointer's ray for a troop or building.
    LayerMask spells;
    Ref<Object> deck;
    Ref<Object> hold;  ///< The queue. Its last child comes next.
    Ref<Troop> nextCard;
    Landing landing;
    Asset<Sound> deploy;
    Asset<Sound> refusal;
    float tileWidth = 4;  ///< Along z.
    float tileWidthX = 4;

    Ref<Account> gm;
    Ref<Elixir> mana;
    Ref<Object> gou;              ///< This area's ghost.
    bool pressedControl = false;  ///< The finger came down on a control that lies over the field.
};

}  // namespace korvane

#pragma once

#include "engine/content/asset.h"
#include "engine/scene/component.h"
#include "engine/scene/template_ref.h"

namespace korvane {

class Sprite;

/// On the root of every card's template, whose children are the card's units.
class infoHolder final : public Component {
public:
    static void describe(Description<infoHolder>& type);

    /// A dying unit calls this before it removes itself: the holder goes with its last living unit.
    void countChilds();
    /// Whether it may be played on the enemy's half too.
    bool reachesAnywhere() const;

    Asset<Sprite> cardFace;
    TemplateRef ghost;  ///< Follows the finger before the card is placed.
    int elixirCost = 0;
    bool ismagic = false;
};

/// Creates a card on every client as this one's own. Its units read the player's level of it from `RoomView::level`.
/// `card` may also be one unit of a card made without its holder ("cardBarbarian-single"), as spawners make them:
/// it takes the level of that card, never the spawner's.
Object& createCard(Application& app, const TemplateRef& card, Vec3 position, Quat rotation = glm::identity<Quat>());

}  // namespace korvane

#pragma once

#include "engine/scene/component.h"

namespace korvane {

class Label;

/// Compares the towers of the player's new level with those of the level before.
class levelUPCanvas final : public Component {
public:
    static void describe(Description<levelUPCanvas>& type);

private:
    void onEnable() override;

    Ref<Label> levelNumber;
    Ref<Label> castlehitpointsCurrent, castlehitpointsGiven, castledamageCurrent, castledamageGiven;
    Ref<Label> towerhitpointsCurrent, towerhitpointsGiven, towerdamageCurrent, towerdamageGiven;
};

}  // namespace korvane

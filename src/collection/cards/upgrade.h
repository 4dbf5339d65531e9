#pragma once

#include "engine/scene/component.h"

namespace korvane {

class Label;
class Picture;
class card_Generic;

/// Pays for the upgrade of the info panel's card, and shows what it gains.
class cardUpgrade final : public Component {
public:
    static void describe(Description<cardUpgrade>& type);

    /// `cardGo` is the info panel's object.
    void upgradeCard(Ref<Object> cardGo);

private:
    void showGains(const card_Generic& card, int levelBefore) const;
    void raiseLevel(const card_Generic& card) const;

    Ref<Object> panel;
    Ref<Picture> cardImage, frame;
    Ref<Label> _cardName, _level, _levelNew;
    Ref<Label> _hitPoints, _hitPointsNew, _dps, _dpsNew, _time, _timeNew;
};

}  // namespace korvane

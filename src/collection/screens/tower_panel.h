#pragma once

#include <optional>

#include "engine/scene/ref.h"

namespace korvane {

template <class>
class Description;
class Label;

/// The figures of the king's tower and a side tower at one player level, which both profiles show.
struct TowerPanel {
    Ref<Label> kingHitPoints, kingDamage, kingRange, kingSpeed;
    Ref<Label> sideHitPoints, sideDamage, sideRange, sideSpeed;

    static void describe(Description<TowerPanel>& type);

    /// An unknown level shows a dash for what depends on it.
    void show(std::optional<int> playerLevel) const;
};

}  // namespace korvane

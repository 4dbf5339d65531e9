#pragma once

#include <array>
#include <optional>

#include "engine/render/flat/area.h"
#include "engine/scene/component.h"

namespace korvane {

enum class Anchor { BottomLeft, Bottom, BottomRight, Left, Center, Right, TopLeft, Top, TopRight };
constexpr std::array<std::string_view, 9> enumNames(Anchor) {
    return {"bottom-left", "bottom", "bottom-right", "left", "center", "right", "top-left", "top", "top-right"};
}

/// The rectangle of an interface object, in layout units with y up. An object without one shares its parent's.
///
/// The object's local position is where the pivot stands, so code moves, scales and re-parents a widget like any
/// other object. Content's `at` counts from the anchor, which is added when the box is first shown; from then on the
/// object moves along when its anchor does.
class Box final : public Component {
public:
    static void describe(Description<Box>& type);

    Anchor anchor = Anchor::Center;
    std::optional<Vec2> pivot;  ///< From 0 to 1 across the box; the anchor's place if left out.
    std::optional<Vec4> fill;   ///< Stretches over the parent less these margins: left, bottom, right, top.
    std::optional<Vec2> fillX;  ///< The same for one direction: left, right.
    std::optional<Vec2> fillY;  ///< Bottom, top.
    Vec4 span{0, 0, 1, 1};      ///< The share of the parent that is filled.
    bool loose = false;         ///< Keeps its own place under a `Grid` or `Stack`.

    Vec2 size() const { return laidOut.value_or(wanted); }
    /// Does nothing for a direction that is filled.
    void setSize(Vec2 size);
    /// Around the pivot.
    Area area() const { return {-pivotShare() * size(), (1.F - pivotShare()) * size()}; }

    // For layout.

    void follow(const Area& parent);
    void resize(Vec2 size) { laidOut = size; }
    /// Takes its size from what it holds, in one direction (0 for x).
    void fitTo(int direction, float length);
    /// Puts the top left corner at that point of the parent.
    void moveCornerTo(Vec2 corner);

private:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    Vec2 anchorShare() const;
    Vec2 pivotShare() const { return pivot.value_or(anchorShare()); }
    std::optional<Vec2> margins(int direction) const;

    Vec2 wanted{100};
    std::optional<Vec2> laidOut;
    Vec2 anchorPoint{0};     ///< In the parent, as far as the object's position already includes it.
    Ref<Object> anchoredIn;  ///< The parent that `anchorPoint` was taken in.
    bool wasAnchored = false;
};

/// The rectangle of the nearest box at or above `object`.
Area areaOf(const Object& object);

}  // namespace korvane

#pragma once

#include <set>
#include <span>

#include "engine/ui/box.h"

namespace korvane {

/// Places the shown children that have a `Box` and are not `loose`, from the top left.
class Arrangement : public Component {
public:
    static void describe(Description<Arrangement>& type);

    Vec4 padding{0};   ///< Left, bottom, right, top.
    bool fit = false;  ///< Its own box grows and shrinks with the children.

    virtual void arrange(Box& own, std::span<Box* const> children) = 0;

protected:
    Area inner(const Box& own) const;
};

/// Equal cells in rows, centred across its box.
class Grid final : public Arrangement {
public:
    static void describe(Description<Grid>& type);

    Vec2 cell{100};
    Vec2 spacing{0};
    int columns = 0;          ///< 0 for as many as fit.
    bool keepPlaces = false;  ///< Cells go by the children's age, so that one can be raised over its siblings.

    /// Gives that child a cell ahead of all that were not promoted.
    void promote(const Object& child);

private:
    void arrange(Box& own, std::span<Box* const> children) override;

    std::set<std::uint64_t> promoted;
};

/// A list of children of their own sizes, downward or to the right.
class Stack final : public Arrangement {
public:
    enum class Side { Start, Center, End, Stretch };

    static void describe(Description<Stack>& type);

    bool horizontal = false;
    float spacing = 0;
    Side along = Side::Start;  ///< Where the children gather if there is room to spare.
    Side across = Side::Center;

private:
    void arrange(Box& own, std::span<Box* const> children) override;
};

constexpr std::array<std::string_view, 4> enumNames(Stack::Side) {
    return {"start", "center", "end", "stretch"};
}

/// Sizes and places all that is shown below `object`, whose rectangle is `area`.
void layOutChildren(const Object& object, Area area);

}  // namespace korvane

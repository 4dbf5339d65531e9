#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "engine/color.h"
#include "engine/render/flat/area.h"
#include "engine/render/flat/sprite.h"
#include "engine/render/flat/text_layout.h"

namespace korvane {

class Application;
class Renderer;

/// Which way a partly filled sprite grows.
enum class Fill { Right, Up, Clockwise };

struct SpriteLook {
    Color tint;
    bool grey = false;
    Fill fill = Fill::Right;
    float amount = 1;
};

struct TextLook {
    Color color;
    Color outline{0.08F, 0.05F, 0.17F};  ///< With the shadow below it. Transparent for none.
};

/// Draws flat things in the order given, batched, over whatever is there. Each call's `pose` carries its own x and y
/// into the space that the pass looks at.
class Painter {
public:
    Painter(Application& app, Renderer& renderer);
    ~Painter();

    /// For the screen, `viewProjection` maps screen points.
    void beginPass(const Mat4& viewProjection);
    void endPass();
    /// In screen points.
    void clipTo(std::optional<Area> area);

    /// Runs `paint` without drawing, and returns a number that differs whenever the picture would.
    std::size_t fingerprint(const std::function<void()>& paint);
    /// From now until the next call, no further portrait is begun once this much real time went into them. Those that
    /// have to wait are left out of the picture.
    void limitPortraits(std::chrono::milliseconds time);

    void rectangle(const Mat4& pose, Area area, Color color);
    /// Stretches the sprite over `area`, by nine slices if it has a border.
    void sprite(const Mat4& pose, Area area, const std::shared_ptr<const Sprite>& sprite, const SpriteLook& look = {});
    /// `corner` is where the bottom left of the layout's box goes.
    void text(const Mat4& pose, Vec2 corner, const TextLayout& layout, const TextLook& look = {});

private:
    class Implementation;
    std::unique_ptr<Implementation> self;
};

}  // namespace korvane

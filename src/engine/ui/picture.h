#pragma once

#include <array>

#include "engine/content/asset.h"
#include "engine/ui/widget.h"

namespace korvane {

constexpr std::array<std::string_view, 3> enumNames(Fill) {
    return {"right", "up", "clockwise"};
}

/// A sprite stretched over the object's rectangle, or a plain rectangle where there is none.
class Picture final : public Widget {
public:
    static void describe(Description<Picture>& type);

    Color color;
    Fill fill = Fill::Right;
    float amount = 1;  ///< How much of it is drawn, from 0 to 1.
    bool keepAspect = false;
    bool grey = false;
    bool solid = true;  ///< Stops the pointer, even when transparent.

    /// Empty while a downloaded one shows.
    const Asset<Sprite>& sprite() const { return asset; }
    void setSprite(Asset<Sprite> sprite);
    void setSprite(std::shared_ptr<const Sprite> downloaded);

private:
    void paint(const Brush& brush) override;
    bool stopsPointer() const override { return solid; }

    Asset<Sprite> asset;
    std::shared_ptr<const Sprite> download;
};

}  // namespace korvane

/*
 * Draws a sprite from one of two sources, an asset or a downloaded one, or a plain rectangle when
 * there is neither. The setters keep at most one source set, and `paint` combines the picture's
 * own look with what the brush brings from above.
 */
#include "engine/ui/picture.h"

#include "engine/scene/description.h"

namespace korvane {

void Picture::describe(Description<Picture>& type) {
    type.field("sprite", &Picture::asset);
    type.field("color", &Picture::color);
    type.field("fill", &Picture::fill);
    type.field("amount", &Picture::amount);
    type.field("keepAspect", &Picture::keepAspect);
    type.field("grey", &Picture::grey);
    type.field("solid", &Picture::solid);
}

void Picture::setSprite(Asset<Sprite> sprite) {
    asset = sprite;
    download.reset();
}

void Picture::setSprite(std::shared_ptr<const Sprite> downloaded) {
    asset = {};
    download = std::move(downloaded);
}

void Picture::paint(const Brush& brush) {
    // Tints multiply and either grey is enough, so a parent's fading or greying reaches the
    // picture.
    const SpriteLook look{color * brush.tint, grey || brush.grey, fill, glm::clamp(amount, 0.F, 1.F)};
    if (look.tint.a <= 0 || look.amount <= 0) return;

    Area area = brush.area;
    const auto shown = asset ? asset.shared() : download;
    if (!shown) {
        // Without a sprite the rectangle itself is cut: at an amount of 0.25, one 200 wide shrinks
        // to the leftmost 50. `Up` cuts the height instead, from the bottom.
        const int direction = fill == Fill::Up ? 1 : 0;
        area.max[direction] = area.min[direction] + area.size()[direction] * look.amount;
        return brush.painter.rectangle(brush.pose, area, look.tint);
    }
    if (keepAspect) {
        // The tighter direction sets the scale: a 200 by 100 sprite in a 100 by 100 area has room
        // for 0.5 and 1, so it is drawn 100 by 50 in the middle.
        const Vec2 room = area.size() / shown->size;
        const Vec2 half = shown->size * std::min(room.x, room.y) / 2.F;
        area = {area.center() - half, area.center() + half};
    }
    brush.painter.sprite(brush.pose, area, shown, look);
}

}  // namespace korvane

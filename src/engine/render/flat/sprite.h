#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "base/data.h"
#include "engine/content/content_store.h"
#include "engine/math.h"
#include "engine/render/bitmap.h"

namespace korvane {

/// A flat picture: art/**/NAME.svg, an entry of a YAML file there (docs/art.md), or a downloaded PNG.
/// It is turned into pixels only when drawn, at the size it is drawn.
class Sprite {
public:
    static constexpr std::string_view kind = "sprite";
    static bool exists(ContentStore& content, std::string_view name);
    static std::shared_ptr<const Sprite> load(ContentStore& content, const std::string& name);
    /// Null if the bytes are no picture.
    static std::shared_ptr<const Sprite> fromPng(std::string_view bytes);

    struct Drawing {
        std::string svg;
        std::string file;
    };
    /// A picture taken of a model.
    struct Portrait {
        ContentStore* content;
        Data description;
    };

    std::variant<Drawing, Portrait, Bitmap> source;
    Vec2 size{1};    ///< In layout units.
    Vec4 border{0};  ///< Left, bottom, right, top: the rim that keeps its size when the middle is stretched.
};

}  // namespace korvane

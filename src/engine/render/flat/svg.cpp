/*
 * Renders an SVG through librsvg and cairo straight into the memory of a bitmap, then rearranges
 * the pixels into what a texture takes: bottom row first, red before blue. Text that does not
 * parse comes back as a failure with the library's message.
 */
#include "engine/render/flat/svg.h"

#include <algorithm>
#include <memory>

#include <librsvg/rsvg.h>

namespace korvane {

Result<Bitmap> drawSvg(std::string_view svg, Vec2 ownSize, glm::ivec2 size) {
    GError* error = nullptr;
    const std::unique_ptr<RsvgHandle, void (*)(void*)> document(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error), g_object_unref);
    if (!document) {
        Failure failure{error->message};
        g_error_free(error);
        return failure;
    }

    // Cairo draws over these pixels, so they start out transparent, and `size` must be at least 1
    // by 1 for there to be a first one.
    Bitmap bitmap{size, std::vector<glm::u8vec4>(static_cast<std::size_t>(size.x) * size.y, glm::u8vec4(0))};
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(&bitmap.pixels[0].x, CAIRO_FORMAT_ARGB32, size.x, size.y, size.x * 4);
    cairo_t* cairo = cairo_create(surface);
    cairo_scale(cairo, size.x / double{ownSize.x}, size.y / double{ownSize.y});
    const RsvgRectangle viewport{0, 0, ownSize.x, ownSize.y};
    rsvg_handle_render_document(document.get(), cairo, &viewport, nullptr);
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);

    // Drawing upside down instead would lose whatever has an opacity.
    std::ranges::reverse(bitmap.pixels);
    // The reversal above also mirrored the rows; this undoes that. Rows ab, cd became dc, ba and
    // now cd, ab.
    for (auto row = bitmap.pixels.begin(); row != bitmap.pixels.end(); row += size.x) std::reverse(row, row + size.x);
    for (auto& pixel : bitmap.pixels) std::swap(pixel.r, pixel.b);  // Cairo keeps blue first.
    return bitmap;
}

}  // namespace korvane

/*
 * Looks sprites up by name and loads what is needed to draw them later; only a PNG is decoded at
 * once. `load` tries the "art" definitions, then the drawing files, then a model's name with a
 * suffix. `exists` asks the same three places, so a name must pass it first, or `load` ends in an
 * exception. Drawings carry size and border in their root element, while a portrait keeps its
 * whole entry.
 */
#include "engine/render/flat/sprite.h"

#include <optional>

#include <stb_image.h>

#include "engine/content/codec.h"

namespace korvane {
namespace {

constexpr std::string_view faceSuffix = "-face";
constexpr Vec2 faceSize{240, 300};

// For "fox-face" this gives "fox", if there is such a model. The result points into the caller's
// text, so `load` makes a string of it.
std::optional<std::string_view> modelOfFace(ContentStore& content, std::string_view name) {
    if (!name.ends_with(faceSuffix)) return std::nullopt;
    name.remove_suffix(faceSuffix.size());
    return content.files("models", ".yaml").contains(name) ? std::optional(name) : std::nullopt;
}

/// The numbers in an attribute of the document's root; none if it is missing or holds anything else.
std::vector<float> rootAttribute(std::string_view svg, std::string_view name) {
    // Drops what stands before the root, such as an XML declaration. Without a root nothing is
    // left, and the search below fails.
    svg.remove_prefix(std::min(svg.find("<svg"), svg.size()));
    const std::string root = replaceAll(svg.substr(0, svg.find('>')), "\n", " ");
    // The space in front keeps `width` from matching inside `stroke-width`. Line breaks became
    // spaces above so that an attribute at the start of a line is found too.
    const auto at = root.find(fmt::format(" {}=\"", name));
    if (at == std::string::npos) return {};

    std::vector<float> numbers;
    for (const std::string& word : split(split(root.substr(at), '"')[1], ' ')) {
        const auto number = parseFloat(word);
        if (!number) return {};
        numbers.push_back(*number);
    }
    return numbers;
}

Sprite loadDrawing(const Path& file) {
    // A file that cannot be read counts as empty, and so ends in the error about a missing size.
    std::string svg = readFile(file).value_or("");
    const auto width = rootAttribute(svg, "width");
    const auto height = rootAttribute(svg, "height");
    const auto view = rootAttribute(svg, "viewBox");
    const auto border = rootAttribute(svg, "data-border");

    Sprite sprite{.source = Sprite::Drawing{std::move(svg), file.string()}};
    if (width.size() == 1 && height.size() == 1) {
        sprite.size = {width[0], height[0]};
    } else if (view.size() == 4) {
        sprite.size = {view[2], view[3]};
    } else {
        throw ContentError(fmt::format("{}:1: the svg element needs a width and height, or a viewBox", file.string()));
    }
    if (border.size() == 4) sprite.border = {border[0], border[1], border[2], border[3]};
    return sprite;
}

Sprite loadVariant(ContentStore& content, const Data& entry) {
    entry.allowOnly({"svg", "colors"});
    const auto& drawings = content.files("art", ".svg");
    const auto file = drawings.find(entry["svg"].text());
    if (file == drawings.end()) failMissingAsset(entry["svg"], "drawing");

    Sprite sprite = loadDrawing(file->second);
    std::string& svg = std::get<Sprite::Drawing>(sprite.source).svg;
    // By way of a mark that no drawing holds, so that a new colour is not taken for an old one.
    if (const Data* colors = entry.find("colors")) {
        // With ff0000 to 00ff00 and 00ff00 to ff0000, the first red gets the mark before its
        // 00ff00, and the search for #00ff00 passes over it.
        for (const auto& [from, to] : colors->entries()) svg = replaceAll(svg, '#' + from, '\1' + to.text());
    }
    std::ranges::replace(svg, '\1', '#');
    return sprite;
}

// An unknown model fails here rather than when the picture is taken. The sprite keeps a bare
// pointer to `content`, which must outlive it.
Sprite loadPortrait(ContentStore& content, const Data& entry) {
    entry.allowOnly({"model", "size", "background", "team", "palette"});
    if (!content.files("models", ".yaml").contains(entry["model"].text())) failMissingAsset(entry["model"], "model");
    const Data* size = entry.find("size");
    return {.source = Sprite::Portrait{&content, entry}, .size = size ? readVec2(*size) : faceSize};
}

}  // namespace

bool Sprite::exists(ContentStore& content, std::string_view name) {
    return content.files("art", ".svg").contains(name) || content.definitions("art").contains(name) ||
           modelOfFace(content, name);
}

std::shared_ptr<const Sprite> Sprite::load(ContentStore& content, const std::string& name) {
    const auto& entries = content.definitions("art");
    if (const auto entry = entries.find(name); entry != entries.end()) {
        const auto load = entry->second.find("model") ? loadPortrait : loadVariant;
        return std::make_shared<Sprite>(load(content, entry->second));
    }
    const auto& drawings = content.files("art", ".svg");
    if (const auto file = drawings.find(name); file != drawings.end()) {
        return std::make_shared<Sprite>(loadDrawing(file->second));
    }
    // Builds the entry that a definition naming just a model would have, so the size becomes
    // `faceSize`.
    const Data model = Data().withText(std::string(modelOfFace(content, name).value()));
    return std::make_shared<Sprite>(loadPortrait(content, model.withEntries({{"model", model}})));
}

std::shared_ptr<const Sprite> Sprite::fromPng(std::string_view bytes) {
    constexpr int largestSide = 2048;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const auto length = static_cast<int>(bytes.size());
    glm::ivec2 size;
    // The signature shuts out the other formats stb_image reads. The header gives the size before
    // any memory is taken for pixels.
    if (!bytes.starts_with("\x89PNG") || stbi_info_from_memory(data, length, &size.x, &size.y, nullptr) == 0 ||
        std::max(size.x, size.y) > largestSide) {
        return nullptr;
    }
    const std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
        stbi_load_from_memory(data, length, &size.x, &size.y, nullptr, STBI_rgb_alpha), stbi_image_free);
    if (!decoded) return nullptr;

    Bitmap bitmap{size, {}};
    // stb_image puts the top row first, but a texture starts with the bottom one.
    for (int row = size.y - 1; row >= 0; --row) {
        const stbi_uc* pixel = decoded.get() + std::ptrdiff_t{row} * size.x * 4;
        for (int column = 0; column < size.x; ++column, pixel += 4) {
            // Premultiplies, as the blending expects: 200 at alpha 128 becomes 200 * 128 / 255 =
            // 100. The product needs an `int`, as it overflows a byte.
            bitmap.pixels.emplace_back(glm::ivec3(pixel[0], pixel[1], pixel[2]) * int{pixel[3]} / 255, pixel[3]);
        }
    }
    return std::make_shared<Sprite>(Sprite{.source = std::move(bitmap), .size = size});
}

}  // namespace korvane

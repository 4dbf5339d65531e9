#include "engine/render/flat/sprite_textures.h"

#include <algorithm>

#include "engine/content/codec.h"
#include "engine/render/flat/svg.h"
#include "engine/render/model/model.h"
#include "engine/render/model/paints.h"
#include "engine/render/renderer.h"

namespace korvane {
namespace {

/// The smallest of `natural` times a power of two that covers `pixels`. So a sprite that grows and shrinks needs few
/// textures, and none is shown at less than half its size, where filtering would fail.
glm::ivec2 textureSize(Vec2 natural, Vec2 pixels, float smallest) {
    constexpr float slack = 1.12F;  // A button that pulses a little larger keeps its texture.
    constexpr float largestSide = 2048;
    const Vec2 factor = glm::exp2(glm::ceil(glm::log2(glm::max(pixels / natural / slack, smallest))));
    return glm::clamp(glm::round(natural * factor), 1.F, largestSide);
}

PortraitOptions optionsOf(const Sprite::Portrait& portrait) {
    const Data& entry = portrait.description;
    PortraitOptions options{.sunburst = entry.truthOr("background", true)};
    if (const Data* team = entry.find("team")) options.team = readColor(*team);
    if (const Data* palette = entry.find("palette")) {
        const std::span common(&portrait.content->table("palette"), 1);
        for (const auto& [name, color] : palette->entries()) options.palette[name] = readPaint(color, common);
    }
    return options;
}

}  // namespace

const gl::Texture* SpriteTextures::textureOf(const std::shared_ptr<const Sprite>& sprite, Vec2 pixels, float density) {
    const bool isPortrait = std::holds_alternative<Sprite::Portrait>(sprite->source);
    glm::ivec2 size = sprite->size;
    if (std::holds_alternative<Sprite::Drawing>(sprite->source)) {
        size = textureSize(sprite->size * density, pixels, 1.F / 8);
    } else if (isPortrait) {
        // Portraits are dear, and come at twice the size with mipmaps: one serves for all but a much larger use.
        size = textureSize(sprite->size * density, Vec2(pixels.y / 2) * sprite->size / sprite->size.y, 1);
    }

    Entry& entry = entries[sprite.get()];
    const auto known = std::ranges::find(entry.versions, size, &Version::size);
    if (known != entry.versions.end()) return known->texture.get();
    if (isPortrait && portraitTimeLeft.count() <= 0) {
        return entry.versions.empty() ? nullptr : entry.versions.back().texture.get();
    }
    entry.sprite = sprite;
    return entry.versions.emplace_back(Version{size, std::make_unique<gl::Texture>(make(*sprite, size))}).texture.get();
}

void SpriteTextures::forgetUnused() {
    std::erase_if(entries, [](const auto& entry) { return entry.second.sprite.use_count() <= 1; });
}

void SpriteTextures::forgetAll() {
    entries.clear();
}

gl::Texture SpriteTextures::make(const Sprite& sprite, glm::ivec2 size) {
    if (const auto* drawing = std::get_if<Sprite::Drawing>(&sprite.source)) {
        const auto bitmap = drawSvg(drawing->svg, sprite.size, size);
        if (!bitmap) throw ContentError(fmt::format("{}: {}", drawing->file, bitmap.error()));
        return gl::Texture(size, gl::Texture::Format::Rgba, bitmap->pixels.data());
    }
    if (const auto* portrait = std::get_if<Sprite::Portrait>(&sprite.source)) {
        const auto began = std::chrono::steady_clock::now();
        const auto model = Asset<Model>::named(*portrait->content, portrait->description["model"].text());
        gl::Texture texture = renderer.drawPortrait(*model, size, optionsOf(*portrait));
        texture.makeMipmaps();
        portraitTimeLeft -= std::chrono::steady_clock::now() - began;
        return texture;
    }
    return gl::Texture(size, gl::Texture::Format::Rgba, std::get<Bitmap>(sprite.source).pixels.data());
}

}  // namespace korvane

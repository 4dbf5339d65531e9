#pragma once

#include <chrono>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/flat/sprite.h"
#include "engine/render/gl.h"

namespace korvane {

class Renderer;

/// Turns sprites into textures on demand, and keeps those while their sprite lives.
class SpriteTextures {
public:
    explicit SpriteTextures(Renderer& renderer) : renderer(renderer) {}

    /// For drawing the whole sprite over `pixels`, on a screen with `density` pixels to a layout unit.
    /// Null for a portrait that has to wait.
    const gl::Texture* textureOf(const std::shared_ptr<const Sprite>& sprite, Vec2 pixels, float density);
    void forgetUnused();
    void forgetAll();

    /// Only making portraits uses it up, so that even the slowest frame makes one.
    std::chrono::steady_clock::duration portraitTimeLeft = std::chrono::steady_clock::duration::max();

private:
    struct Version {
        glm::ivec2 size;
        std::unique_ptr<gl::Texture> texture;
    };
    struct Entry {
        std::shared_ptr<const Sprite> sprite;
        std::vector<Version> versions;
    };

    gl::Texture make(const Sprite& sprite, glm::ivec2 size);

    Renderer& renderer;
    std::unordered_map<const Sprite*, Entry> entries;
};

}  // namespace korvane

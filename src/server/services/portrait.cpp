/*
 * Draws a cartoon face from a seed as ellipses laid over each other, encodes it as PNG, and keeps
 * the latest results in memory. The gallery answers from its map where it can. Otherwise it takes
 * one of a limited number of drawer places, draws with the mutex released, and locks again to
 * store the result. The map and the queue of seeds change together under that mutex.
 */
#include "server/services/portrait.h"

#include <vector>

#include <glm/glm.hpp>
#include <stb_image_write.h>

#include "base/random.h"

namespace korvane::server {
namespace {

/// Red, green and blue, from 0 to 255.
using Colour = glm::vec3;

const Colour ink(38, 30, 54);
const Colour white(255, 255, 255);
const Colour backgrounds[] = {{88, 166, 255}, {255, 196, 66}, {255, 128, 120}, {96, 214, 190}, {186, 140, 255}};
const Colour skins[] = {{255, 214, 170}, {224, 166, 116}, {158, 106, 70}, {140, 200, 96}, {190, 200, 220}};
const Colour dyes[] = {{214, 62, 62}, {52, 98, 200}, {110, 66, 40}, {240, 150, 40}, {120, 70, 170}, {40, 140, 100}};

constexpr float outlineWidth = 0.016F;

/// Places and sizes run from 0 to 1, from the top left.
class Canvas {
public:
    Canvas(int size, Colour background) : size(size), pixels(static_cast<std::size_t>(size * size), background) {}

    // Blends an ellipse over what is there, with a soft edge. The distance inside the edge is
    // reckoned in pixels by the shorter radius: at size 100 with radii 0.1 and 0.2, a pixel centre
    // on the edge gives 0 and so half the colour, and one 0.95 of the way out gives 0.5 and so the
    // full colour.
    void fill(glm::vec2 centre, glm::vec2 radii, Colour colour) {
        const auto scale = static_cast<float>(size);
        for (int at = 0; at < std::ssize(pixels); ++at) {
            const glm::vec2 point = (glm::vec2(at % size, at / size) + 0.5F) / scale;
            const float pixelsInside = (1 - glm::length((point - centre) / radii)) * glm::min(radii.x, radii.y) * scale;
            pixels[at] = glm::mix(pixels[at], colour, glm::clamp(pixelsInside + 0.5F, 0.0F, 1.0F));
        }
    }

    void outlined(glm::vec2 centre, glm::vec2 radii, Colour colour) {
        fill(centre, radii + outlineWidth, ink);
        fill(centre, radii, colour);
    }

    std::string png() const {
        const std::vector<glm::u8vec3> bytes(pixels.begin(), pixels.end());
        const auto append = [](void* file, void* data, int count) {
            static_cast<std::string*>(file)->append(static_cast<const char*>(data), static_cast<std::size_t>(count));
        };
        std::string file;
        stbi_write_png_to_func(append, &file, size, size, glm::u8vec3::length(), bytes.data(), 0);
        return file;
    }

private:
    int size;
    std::vector<Colour> pixels;
};

}  // namespace

std::string drawPortrait(std::uint64_t seed, int size) {
    // The order of the draws from this generator decides the face: moving or adding one gives
    // known seeds other faces.
    Random random(seed);
    Canvas canvas(size, random.pick(backgrounds));
    const Colour skin = random.pick(skins);
    const float width = random.between(0.25F, 0.31F);
    const float earLength = random.between(0.05F, 0.11F);
    const float eyeSize = random.between(0.055F, 0.075F);
    const float glance = random.between(-0.02F, 0.02F);
    const float grin = random.between(0.08F, 0.13F);
    constexpr float sides[] = {-1, 1};

    canvas.outlined({0.5F, 1.04F}, {0.4F, 0.26F}, random.pick(dyes));           // Shoulders.
    canvas.outlined({0.5F, 0.36F}, {width + 0.02F, 0.25F}, random.pick(dyes));  // Hair.
    for (const float side : sides) canvas.outlined({0.5F + side * width, 0.53F}, {earLength, 0.06F}, skin);
    canvas.outlined({0.5F, 0.54F}, {width, 0.28F}, skin);
    canvas.fill({0.5F, 0.67F}, {grin, 0.075F}, ink);  // The smile is what the next shape leaves of this one.
    // In the middle the dark ellipse reaches down to 0.745 and this one to 0.695, so a crescent
    // 0.05 high stays.
    canvas.fill({0.5F, 0.625F}, {grin + 0.03F, 0.07F}, skin);
    canvas.fill({0.5F, 0.6F}, {0.04F, 0.028F}, skin * 0.82F);  // Nose.
    for (const float side : sides) {
        const glm::vec2 eye(0.5F + side * 0.11F, 0.48F);
        canvas.outlined(eye, glm::vec2(eyeSize), white);
        canvas.fill(eye + glm::vec2(glance, 0.005F), glm::vec2(eyeSize / 2), ink);
    }
    return canvas.png();
}

std::shared_ptr<const std::string> PortraitGallery::portrait(std::uint64_t seed) {
    {
        const std::scoped_lock lock(mutex);
        // Looked up before the drawer places are checked, so a kept face is served even when none
        // is free.
        if (const auto found = kept.find(seed); found != kept.end()) return found->second;
        if (freeDrawers == 0) return nullptr;
        --freeDrawers;
    }
    // Drawn without the lock, so that one new face holds up no other request.
    auto drawn = std::make_shared<const std::string>(draw(seed, size));
    const std::scoped_lock lock(mutex);
    ++freeDrawers;
    // Another thread may have stored the same seed meanwhile. Its entry stays, and returning here
    // keeps the seed from being queued twice.
    if (!kept.emplace(seed, drawn).second) return drawn;
    oldestFirst.push_back(seed);
    // Age counts from storing, not from the last use. A caller that still holds a dropped picture
    // keeps it alive through its pointer.
    if (oldestFirst.size() > mostKept) {
        kept.erase(oldestFirst.front());
        oldestFirst.pop_front();
    }
    return drawn;
}

}  // namespace korvane::server

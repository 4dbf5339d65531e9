#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string_view>
#include <utility>

#include <glm/glm.hpp>

#include "base/text.h"
#include "engine/render/bitmap.h"

/// Owners of OpenGL ES 3 objects. Each needs the `GlContext` that made it to be current, also when it goes.
namespace korvane::gl {

class Error : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The driver's number for an object, given back through `release`.
class Handle {
public:
    using Release = void (*)(unsigned);

    Handle(unsigned name, Release release) : name(name), release(release) {}
    Handle(Handle&& other) noexcept : name(std::exchange(other.name, 0)), release(other.release) {}
    Handle& operator=(Handle&& other) noexcept {
        std::swap(name, other.name);
        std::swap(release, other.release);
        return *this;
    }
    ~Handle() {
        if (name != 0) release(name);
    }

    unsigned operator*() const { return name; }

private:
    unsigned name;
    Release release;
};

class Shader {
public:
    /// The sources come without the version and precision lines. Throws with the compiler's words.
    Shader(std::string_view vertexSource, std::string_view fragmentSource);

    void use() const;
    /// These need the shader to be in use. A uniform that it does not have is ignored.
    void set(std::string_view uniform, int value);
    void set(std::string_view uniform, float value);
    void set(std::string_view uniform, glm::vec2 value);
    void set(std::string_view uniform, glm::vec3 value);
    void set(std::string_view uniform, glm::vec4 value);
    void set(std::string_view uniform, const glm::mat4& value);
    void set(std::string_view uniform, std::span<const glm::vec4> values);

private:
    int locate(std::string_view uniform);

    Handle program;
    TextMap<int> locations;
};

/// Filtered linearly and clamped at its edges.
class Texture {
public:
    enum class Format { Rgba, Red };

    /// Rows of `pixels` are packed tightly; without any, the contents are undefined.
    explicit Texture(glm::ivec2 size, Format format = Format::Rgba, const void* pixels = nullptr);

    void write(glm::ivec2 corner, glm::ivec2 size, const void* pixels);
    /// For a picture that is drawn at less than half its size.
    void makeMipmaps();
    void bind(int unit = 0) const;
    glm::ivec2 size() const { return extent; }

private:
    friend class Target;

    Handle texture;
    glm::ivec2 extent;
    Format format;
};

/// One vertex shader input; its location is its place in the list.
struct Attribute {
    enum class Type { Float, UnitByte };

    int components;
    std::size_t offset;
    Type type = Type::Float;
};

/// Vertices of one layout, drawn as triangles: by index if there are indices, else in order.
class Geometry {
public:
    Geometry(std::size_t vertexSize, std::initializer_list<Attribute> layout);

    template <class Vertices>
    void setVertices(const Vertices& vertices) {
        upload(std::as_bytes(std::span(vertices)));
    }
    void setIndices(std::span<const std::uint32_t> indices);
    /// Counts are in corners, three to a triangle.
    void draw(std::size_t first, std::size_t count) const;

private:
    void upload(std::span<const std::byte> vertices);

    Handle array;
    Handle vertexBuffer;
    Handle indexBuffer;
    bool indexed = false;
};

/// A texture with a depth buffer, to draw into.
class Target {
public:
    explicit Target(glm::ivec2 size);

    /// Also makes the viewport cover it.
    void bind() const;
    Bitmap read() const;
    const Texture& texture() const { return color; }
    Texture takeTexture() && { return std::move(color); }

private:
    Texture color;
    Handle depth;
    Handle frame;
};

/// Puts back the bound target and the viewport when it goes, so that a picture can be made in the middle of a frame.
class TargetGuard {
public:
    TargetGuard();
    ~TargetGuard();
    TargetGuard(const TargetGuard&) = delete;
    TargetGuard& operator=(const TargetGuard&) = delete;

private:
    int frame = 0;
    glm::ivec4 viewport;
    bool clipped;
};

/// How triangles meet what is already drawn. Every pass states all of it, so that none depends on the one before.
struct State {
    enum class Blend { Off, Premultiplied };
    enum class Depth { Off, Test, TestAndWrite };
    /// A triangle's front is where the cross product of its first two edges points.
    enum class Faces { Both, Front, Back };

    Blend blend = Blend::Off;
    Depth depth = Depth::Off;
    Faces faces = Faces::Both;
};

bool drawsInSoftware();
void apply(State state);
/// Clears depth too.
void clear(glm::vec4 color);
void bindWindow(glm::ivec2 size);
void setViewport(glm::ivec2 corner, glm::ivec2 size);
/// Nothing is drawn outside these pixels until `stopClipping`.
void clipTo(glm::ivec2 corner, glm::ivec2 size);
void stopClipping();
/// The bottom left of the bound target.
Bitmap readPixels(glm::ivec2 size);
/// Waits until everything asked for is drawn.
void finish();

}  // namespace korvane::gl

/*
 * Wraps the objects and global state of OpenGL ES 3. Handles pair each GL name with the function
 * that frees it, and failures to build a shader or a target are thrown as errors. Shaders,
 * textures, geometry and targets bind themselves for their own work and mostly leave that binding
 * behind. `TargetGuard` is the exception: it puts back the framebuffer, viewport and clipping it
 * found. All of it needs a current GL context.
 */
#include "engine/render/gl.h"

#include <array>

#include <GLES3/gl3.h>
#include <glm/gtc/type_ptr.hpp>

namespace korvane::gl {
namespace {

constexpr std::string_view shaderPreamble = "#version 300 es\nprecision highp float;\n";

// GL makes and frees these objects by count and array; this turns such a pair into a handle for a
// single name.
template <auto generate, auto release>
Handle create() {
    GLuint name = 0;
    generate(1, &name);
    return {name, [](GLuint old) { release(1, &old); }};
}

// Serves shaders and programs alike, as their query and log functions have the same signatures. A
// log longer than the array is cut off.
template <auto query, auto readLog>
void requireSuccess(GLuint object, GLenum step) {
    GLint succeeded = GL_FALSE;
    query(object, step, &succeeded);
    if (succeeded) return;

    std::array<char, 2048> log{};
    readLog(object, log.size(), nullptr, log.data());
    throw Error(std::string("the graphics driver refuses a shader: ") + log.data());
}

Handle compile(GLenum stage, std::string_view source) {
    Handle shader(glCreateShader(stage), glDeleteShader);
    // The version has to come first, so `source` must not bring its own. Its first line is the
    // third one to the driver, which shows in the line numbers of error logs.
    const std::string whole = std::string(shaderPreamble).append(source);
    const char* text = whole.c_str();
    glShaderSource(*shader, 1, &text, nullptr);
    glCompileShader(*shader);
    requireSuccess<glGetShaderiv, glGetShaderInfoLog>(*shader, GL_COMPILE_STATUS);
    return shader;
}

GLenum channelsOf(Texture::Format format) {
    return format == Texture::Format::Rgba ? GL_RGBA : GL_RED;
}

void enable(GLenum feature, bool on) {
    (on ? glEnable : glDisable)(feature);
}

}  // namespace

Shader::Shader(std::string_view vertexSource, std::string_view fragmentSource)
    : program(glCreateProgram(), glDeleteProgram) {
    // GL keeps a deleted shader for as long as it is attached, so the handle from `compile` need
    // not outlast this statement.
    glAttachShader(*program, *compile(GL_VERTEX_SHADER, vertexSource));
    glAttachShader(*program, *compile(GL_FRAGMENT_SHADER, fragmentSource));
    glLinkProgram(*program);
    requireSuccess<glGetProgramiv, glGetProgramInfoLog>(*program, GL_LINK_STATUS);
}

void Shader::use() const {
    glUseProgram(*program);
}

// Asks the driver once per name and remembers the answer, even the -1 for a uniform that is
// missing or optimised away. GL ignores a value set at -1.
int Shader::locate(std::string_view uniform) {
    if (const auto known = locations.find(uniform); known != locations.end()) return known->second;
    const std::string name(uniform);
    return locations[name] = glGetUniformLocation(*program, name.c_str());
}

// Like its overloads, this writes to the program in use, so `use` has to come first.
void Shader::set(std::string_view uniform, int value) {
    glUniform1i(locate(uniform), value);
}

void Shader::set(std::string_view uniform, float value) {
    glUniform1f(locate(uniform), value);
}

void Shader::set(std::string_view uniform, glm::vec2 value) {
    glUniform2fv(locate(uniform), 1, glm::value_ptr(value));
}

void Shader::set(std::string_view uniform, glm::vec3 value) {
    glUniform3fv(locate(uniform), 1, glm::value_ptr(value));
}

void Shader::set(std::string_view uniform, glm::vec4 value) {
    glUniform4fv(locate(uniform), 1, glm::value_ptr(value));
}

void Shader::set(std::string_view uniform, const glm::mat4& value) {
    glUniformMatrix4fv(locate(uniform), 1, GL_FALSE, glm::value_ptr(value));
}

void Shader::set(std::string_view uniform, std::span<const glm::vec4> values) {
    // An empty span has no first element to point at, so the uniform keeps its old values.
    if (!values.empty()) glUniform4fv(locate(uniform), static_cast<GLsizei>(values.size()), glm::value_ptr(values[0]));
}

// With null `pixels` the storage is made but its content is undefined, which suits a texture that
// is drawn into or filled by `write`.
Texture::Texture(glm::ivec2 size, Format format, const void* pixels)
    : texture(create<glGenTextures, glDeleteTextures>()), extent(size), format(format) {
    bind();
    // Rows come without padding. At GL's default of 4, a one-channel row of 5 bytes would be read
    // as 8. The setting is global, and `write` relies on it too.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, format == Format::Rgba ? GL_RGBA8 : GL_R8, size.x, size.y, 0, channelsOf(format),
                 GL_UNSIGNED_BYTE, pixels);
    // The default filter wants mipmaps, and without them the texture would count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void Texture::write(glm::ivec2 corner, glm::ivec2 size, const void* pixels) {
    bind();
    glTexSubImage2D(GL_TEXTURE_2D, 0, corner.x, corner.y, size.x, size.y, channelsOf(format), GL_UNSIGNED_BYTE, pixels);
}

// Works from the pixels there are now. A later `write` changes just the full-size level, so this
// has to be called again after it.
void Texture::makeMipmaps() {
    bind();
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
}

void Texture::bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, *texture);
}

// The position of an attribute in `layout` is its location in the shader. Bytes are normalised, so
// 255 arrives as 1.
Geometry::Geometry(std::size_t vertexSize, std::initializer_list<Attribute> layout)
    : array(create<glGenVertexArrays, glDeleteVertexArrays>()),
      vertexBuffer(create<glGenBuffers, glDeleteBuffers>()),
      indexBuffer(create<glGenBuffers, glDeleteBuffers>()) {
    // The array records the index buffer and the attribute pointers set while it is bound, so it
    // has to be bound before them.
    glBindVertexArray(*array);
    glBindBuffer(GL_ARRAY_BUFFER, *vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, *indexBuffer);
    for (GLuint location = 0; const Attribute& attribute : layout) {
        const bool bytes = attribute.type == Attribute::Type::UnitByte;
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location++, attribute.components, bytes ? GL_UNSIGNED_BYTE : GL_FLOAT, bytes,
                              static_cast<GLsizei>(vertexSize), reinterpret_cast<const void*>(attribute.offset));
    }
}

// Needs no vertex array bound: the attributes refer to the buffer by name and stay valid when its
// storage is replaced.
void Geometry::upload(std::span<const std::byte> vertices) {
    glBindBuffer(GL_ARRAY_BUFFER, *vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, std::ssize(vertices), vertices.data(), GL_DYNAMIC_DRAW);
}

void Geometry::setIndices(std::span<const std::uint32_t> indices) {
    // The index buffer is bound by way of its array. Without this, the indices would land in
    // whichever geometry was bound last.
    glBindVertexArray(*array);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::ssize(std::as_bytes(indices)), indices.data(), GL_STATIC_DRAW);
    indexed = true;
}

// `first` and `count` are in indices once `setIndices` was called, and in vertices before. GL
// wants the start of indices in bytes, so a `first` of 6 becomes 24.
void Geometry::draw(std::size_t first, std::size_t count) const {
    if (count == 0) return;
    glBindVertexArray(*array);
    if (indexed) {
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(first * sizeof(std::uint32_t)));
    } else {
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(count));
    }
}

Target::Target(glm::ivec2 size)
    : color(size),
      depth(create<glGenRenderbuffers, glDeleteRenderbuffers>()),
      frame(create<glGenFramebuffers, glDeleteFramebuffers>()) {
    // Puts the caller's framebuffer back, also when the check below throws.
    const TargetGuard guard;
    glBindRenderbuffer(GL_RENDERBUFFER, *depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, *frame);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, *color.texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, *depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw Error("the graphics driver cannot draw into a texture of this size");
    }
}

void Target::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, *frame);
    setViewport({0, 0}, color.size());
}

Bitmap Target::read() const {
    const TargetGuard guard;
    bind();
    return readPixels(color.size());
}

// Clipping goes off because an area meant for the previous target would cut into the next one.
// Nested guards have to end in reverse order, as scopes do.
TargetGuard::TargetGuard() : clipped(glIsEnabled(GL_SCISSOR_TEST)) {
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &frame);
    glGetIntegerv(GL_VIEWPORT, glm::value_ptr(viewport));
    glDisable(GL_SCISSOR_TEST);
}

TargetGuard::~TargetGuard() {
    glBindFramebuffer(GL_FRAMEBUFFER, frame);
    setViewport({viewport.x, viewport.y}, {viewport.z, viewport.w});
    enable(GL_SCISSOR_TEST, clipped);
}

bool drawsInSoftware() {
    const std::string_view name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name.starts_with("llvmpipe") || name.starts_with("softpipe");
}

void apply(State state) {
    enable(GL_BLEND, state.blend != State::Blend::Off);
    // Colours are premultiplied, so the source is added whole: half-opaque red is 0.5, and over
    // white gives 0.5 + 0.5 * 1 = 1 in red and 0.5 in the others.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    enable(GL_DEPTH_TEST, state.depth != State::Depth::Off);
    // Equal depth passes, so a surface can be drawn again over itself.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(state.depth == State::Depth::TestAndWrite);
    enable(GL_CULL_FACE, state.faces != State::Faces::Both);
    glFrontFace(GL_CW);  // Space is left-handed.
    // Names the side to drop, hence the opposite of the one to show. It has no effect when both
    // show, as culling is off then.
    glCullFace(state.faces == State::Faces::Back ? GL_FRONT : GL_BACK);
}

void clear(glm::vec4 color) {
    // `glClear` obeys the depth mask, which `apply` may have left off. The mask stays on
    // afterwards, until the next `apply`. Clipping limits the clearing too.
    glDepthMask(GL_TRUE);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void bindWindow(glm::ivec2 size) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    setViewport({0, 0}, size);
}

void setViewport(glm::ivec2 corner, glm::ivec2 size) {
    glViewport(corner.x, corner.y, size.x, size.y);
}

// Counts in pixels from the bottom left of the target, and holds for all drawing until
// `stopClipping` or a `TargetGuard`.
void clipTo(glm::ivec2 corner, glm::ivec2 size) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(corner.x, corner.y, size.x, size.y);
}

void stopClipping() {
    glDisable(GL_SCISSOR_TEST);
}

// Reads whatever framebuffer is bound, bottom row first. Pixels of 4 bytes fill GL's default row
// alignment exactly, so the rows arrive without gaps.
Bitmap readPixels(glm::ivec2 size) {
    Bitmap bitmap{size, std::vector<glm::u8vec4>(static_cast<std::size_t>(size.x) * size.y)};
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels.data());
    return bitmap;
}

void finish() {
    glFinish();
}

}  // namespace korvane::gl

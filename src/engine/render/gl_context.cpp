#include "engine/render/gl_context.h"

#include <SDL.h>
#include <fmt/format.h>

#include "engine/render/gl.h"

namespace korvane {
namespace {

[[noreturn]] void failToDraw() {
    throw gl::Error(fmt::format("Korvane needs a graphics driver with OpenGL ES 3 ({})", SDL_GetError()));
}

SDL_Window* openWindow(const std::string& title, glm::ivec2 size) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) failToDraw();
    return window;
}

}  // namespace

GlContext::Video::Video(const char* driver) {
    if (driver) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
        // With no event loop to see a quit event, an interrupt must end the program as usual.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) failToDraw();
}

GlContext::Video::~Video() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

GlContext::GlContext() : GlContext("offscreen", "", {1, 1}) {}

GlContext::GlContext(const std::string& title, glm::ivec2 size) : GlContext(nullptr, title, size) {
    SDL_GL_SetSwapInterval(1);
}

GlContext::GlContext(const char* driver, const std::string& title, glm::ivec2 size)
    : video(driver),
      ownWindow(openWindow(title, size), SDL_DestroyWindow),
      context(SDL_GL_CreateContext(window()), SDL_GL_DeleteContext) {
    if (!context) failToDraw();
}

glm::ivec2 GlContext::drawableSize() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(window(), &size.x, &size.y);
    return size;
}

void GlContext::makeCurrent() const {
    if (SDL_GL_MakeCurrent(window(), context.get()) != 0) failToDraw();
}

void GlContext::present() const {
    SDL_GL_SwapWindow(window());
}

}  // namespace korvane

#include "engine/render/gl_context.h"

#include <SDL.h>
#include <fmt/format.h>

#include "engine/render/gl.h"

#ifdef __SANITIZE_ADDRESS__
/// Keeps the graphics driver loaded to the end. What it holds on to would otherwise look like a leak of ours.
extern "C" int dlclose(void* /*library*/) {
    return 0;
}
#endif

namespace korvane {
namespace {

[[noreturn]] void failToDraw() {
    throw gl::Error(fmt::format("Korvane needs a graphics driver with OpenGL ES 3 ({})", SDL_GetError()));
}

/// Null if the driver cannot.
SDL_Window* openWindow(const std::string& title, glm::ivec2 size, int samples) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    return SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                            SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
}

}  // namespace

GlContext::Video::Video(const char* driver) {
    if (driver) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
        // With no event loop to see a quit event, an interrupt must end the program as usual.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    // Without a driver the older way to a context ends the program inside Xlib, before it can say why.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) failToDraw();
}

GlContext::Video::~Video() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

GlContext::GlContext() : GlContext("offscreen", "", {1, 1}) {}

GlContext::GlContext(const std::string& title, glm::ivec2 size) : GlContext(nullptr, title, size) {
    // Smooth edges cost a graphics card nothing, and double the work of a software driver.
    constexpr int samples = 4;
    if (!gl::drawsInSoftware() && !open(title, size, samples) && !open(title, size, 0)) failToDraw();
    SDL_GL_SetSwapInterval(1);
}

GlContext::GlContext(const char* driver, const std::string& title, glm::ivec2 size)
    : video(driver), ownWindow(nullptr, SDL_DestroyWindow), context(nullptr, SDL_GL_DeleteContext) {
    // With no display SDL falls back on a driver that shows nothing, and the game would run unseen.
    if (!driver && std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen") {
        throw gl::Error("Korvane needs a display to open its window on");
    }
    if (!open(title, size, 0)) failToDraw();
}

bool GlContext::open(const std::string& title, glm::ivec2 size, int samples) {
    context.reset();
    ownWindow.reset(openWindow(title, size, samples));
    if (ownWindow) context.reset(SDL_GL_CreateContext(window()));
    return context != nullptr;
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

#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

struct SDL_Window;

namespace korvane {

/// An OpenGL ES 3 context, current on the thread that makes it. Without a driver, making one throws a `gl::Error`
/// of one line that a player can act on.
class GlContext {
public:
    /// Needs no display, and is drawn to through a `gl::Target`.
    GlContext();
    /// In a resizable window that stays hidden until its owner has placed it.
    GlContext(const std::string& title, glm::ivec2 size);

    SDL_Window* window() const { return ownWindow.get(); }
    /// In pixels, which on a dense display are more than the window's units.
    glm::ivec2 drawableSize() const;
    void makeCurrent() const;
    /// Shows what was drawn, in step with the display where the driver can.
    void present() const;

private:
    /// Keeps SDL's video running; a null `driver` leaves the choice to SDL.
    struct Video {
        explicit Video(const char* driver);
        ~Video();
        Video(const Video&) = delete;
        Video& operator=(const Video&) = delete;
    };

    GlContext(const char* driver, const std::string& title, glm::ivec2 size);
    bool open(const std::string& title, glm::ivec2 size, int samples);

    Video video;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> ownWindow;
    std::unique_ptr<void, void (*)(void*)> context;
};

}  // namespace korvane

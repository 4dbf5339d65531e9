#pragma once

#include <optional>
#include <string>

#include "engine/render/gl_context.h"
#include "engine/scene/screen.h"

union SDL_Event;

namespace korvane {

class Application;

/// The phone-shaped window on the desktop. Throws a `gl::Error` if there is no display or driver.
class Window {
public:
    explicit Window(const std::string& title);

    /// Plays `app` in real time until it quits or the window is closed, with or without focus.
    void run(Application& app);

private:
    struct Placement {
        glm::ivec2 corner{0};
        glm::ivec2 size{0};
    };

    void handle(const SDL_Event& event, Application& app);
    void handleWindowEvent(int kind, Application& app);
    void setFocus(bool gained, Application& app);
    void follow(Screen& screen);
    /// Takes the place and size that the player last gave the window in its new orientation.
    void turn();
    void fitToDesktop();
    Vec2 toScreen(int x, int y) const;

    GlContext context;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    std::optional<Placement> beforeTurning;
    bool pointerDown = false;
    bool minimized = false;
    bool focused = true;
    bool resumeOwed = false;  ///< Restored, but the game hears of it once the focus is back.
};

}  // namespace korvane

/*
 * Runs the desktop window and the real-time loop that drives the game. Each turn of the loop
 * passes SDL's events to `Input` or to the focus and pause notices, runs one game frame, makes the
 * window follow what the game asks of the screen, draws if the picture changed, and sleeps. The
 * focus and minimised flags set by the event handlers decide whether the loop draws and how long
 * it sleeps. Placement is kept apart from this: `turn` and `fitToDesktop` act only when the window
 * is made or its orientation changes.
 */
#include "engine/window/window.h"

#include <chrono>
#include <memory>
#include <thread>

#include <SDL.h>

#include "base/text.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/window/frame_drawer.h"

namespace korvane {
namespace {

using RealClock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr glm::ivec2 portraitSize{540, 960};

/// Paces the loop where the driver does not wait for the display.
constexpr Seconds shortestFrame{1.0 / 61};
constexpr Seconds shortestFrameUnfocused{1.0 / 30};
/// In a menu that nobody has touched for a while, only a glint or a countdown moves.
constexpr Seconds shortestFrameIdle{1.0 / 12};
// Counted from the last SDL event of whatever kind, so moving the mouse over the window also ends
// idling.
constexpr Seconds idleAfter{4};

// True for the key going down only, so that letting go of V does not paste a second time.
bool asksToPaste(const SDL_KeyboardEvent& key) {
    return key.type == SDL_KEYDOWN && key.keysym.sym == SDLK_v && (key.keysym.mod & KMOD_CTRL) != 0;
}

std::string clipboardText() {
    // SDL allocates the text and wants it back through `SDL_free`, which the pointer sees to on
    // return.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

}  // namespace

Window::Window(const std::string& title) : context(title, portraitSize) {
    constexpr int smallestSide = 200;
    // Two players may share one desktop, and neither should lose a click to getting the focus.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The limit is set and the window placed before it is shown, so the player does not see it
    // jump.
    SDL_SetWindowMinimumSize(context.window(), smallestSide, smallestSide);
    fitToDesktop();
    SDL_ShowWindow(context.window());
}

void Window::run(Application& app) {
    // Local to the loop, so that it is gone before the `context` member whose GL objects it needs.
    FrameDrawer drawer(app);
    drawer.warmUp();
    auto& screen = app.service<Screen>();
    auto lastEvent = RealClock::now();
    for (auto lastFrame = lastEvent; !app.hasQuit();) {
        const auto now = RealClock::now();
        // `lastEvent` moves in the loop's step, so it changes only when an event was really
        // handled.
        for (SDL_Event event; SDL_PollEvent(&event) != 0; lastEvent = now) {
            // After a resize or an uncovering the old contents may be lost, though the fingerprint
            // would still match.
            if (event.type == SDL_WINDOWEVENT) drawer.forgetPicture();
            handle(event, app);
        }
        if (app.hasQuit()) break;

        // Read before the frame, so that the game lays itself out for the size the window has now.
        screen.size = context.drawableSize();
        // Asked before the frame, since the frame may finish the loading; the name is read after
        // it.
        const bool loads = app.scene().loading();
        // `exchange` yields the previous frame's start while storing this one's, so the game gets
        // the time between two starts. In the first round that is close to zero.
        app.runFrame(Seconds(now - std::exchange(lastFrame, now)).count());
        if (loads) app.log().info("entered {}", app.scene().name());
        follow(screen);
        gl::bindWindow(screen.size);
        // The buffers are swapped only after a draw; otherwise the picture already on display
        // stays.
        if (!minimized && drawer.drawIfChanged()) context.present();

        const bool idle = now - lastEvent > idleAfter && !Camera::main(app);
        // Counts from the start of the frame, so work is part of the interval: after 10 ms of it,
        // a focused window sleeps about 6 ms. A time already past does not wait.
        std::this_thread::sleep_until(now + (idle      ? shortestFrameIdle
                                             : focused ? shortestFrame
                                                       : shortestFrameUnfocused));
    }
}

void Window::handle(const SDL_Event& event, Application& app) {
    auto& input = app.service<Input>();
    switch (event.type) {  // SDL reports the first finger as the mouse.
        case SDL_QUIT: app.quit(); break;
        case SDL_WINDOWEVENT: handleWindowEvent(event.window.event, app); break;
        case SDL_MOUSEMOTION:
            input.feed(Input::PointerEvent{toScreen(event.motion.x, event.motion.y), pointerDown});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Other buttons must not touch `pointerDown`, which motion events pass on as the state
            // of the one pointer.
            if (event.button.button != SDL_BUTTON_LEFT) break;
            pointerDown = event.type == SDL_MOUSEBUTTONDOWN;
            input.feed(Input::PointerEvent{toScreen(event.button.x, event.button.y), pointerDown});
            break;
        case SDL_MOUSEWHEEL: input.feed(Input::WheelEvent{event.wheel.preciseY}); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // The text goes ahead of the key event and does not replace it: the game still hears
            // that V went down.
            if (asksToPaste(event.key)) input.feed(Input::TextEvent{clipboardText()});
            // Scancodes name the key's position on the keyboard, whatever layout the player has
            // chosen.
            input.feed(
                Input::KeyEvent{lowerCase(SDL_GetScancodeName(event.key.keysym.scancode)), event.type == SDL_KEYDOWN});
            break;
        case SDL_TEXTINPUT: input.feed(Input::TextEvent{event.text.text}); break;
        default: break;
    }
}

// The game takes a pause for a long one only if the focus goes before the pause and comes back before the resume.
// The desktop reports a minimised window before its focus loss, and a restored one before its focus: both are
// passed on in the other order.
void Window::handleWindowEvent(int kind, Application& app) {
    switch (kind) {
        case SDL_WINDOWEVENT_FOCUS_LOST: setFocus(false, app); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            setFocus(true, app);
            // Settles what a restore without focus left owing: the game hears of the focus first,
            // then of the resume.
            if (std::exchange(resumeOwed, false)) app.notifyPause(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            // The focus loss is told here, ahead of the pause; the desktop's own report of it then
            // finds nothing to change.
            setFocus(false, app);
            if (!std::exchange(minimized, true)) app.notifyPause(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            if (!std::exchange(minimized, false)) break;
            if (focused) {
                app.notifyPause(false);
            } else {
                resumeOwed = true;
            }
            break;
        default: break;
    }
}

void Window::setFocus(bool gained, Application& app) {
    // Tells the game only of real changes, so a repeated report from the desktop goes no further.
    if (std::exchange(focused, gained) != gained) app.notifyFocus(gained);
}

void Window::follow(Screen& screen) {
    if (std::exchange(orientation, screen.orientation()) != orientation) turn();
    // Read again, as turning may have resized the window since the loop stored the size.
    screen.size = context.drawableSize();
    // The two are equal just when they conflict: awake wanted with the saver on, or not wanted
    // with it off. SDL is called only then.
    if (screen.keepAwake == (SDL_IsScreenSaverEnabled() == SDL_TRUE)) {
        screen.keepAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    }
}

// `beforeTurning` holds the placement of the orientation not in use. The first turn finds none and
// fits the window afresh; turning back to portrait then restores the portrait placement and stores
// the landscape one.
void Window::turn() {
    Placement left;
    SDL_GetWindowPosition(context.window(), &left.corner.x, &left.corner.y);
    SDL_GetWindowSize(context.window(), &left.size.x, &left.size.y);
    const auto earlier = std::exchange(beforeTurning, left);
    if (!earlier) return fitToDesktop();
    SDL_SetWindowSize(context.window(), earlier->size.x, earlier->size.y);
    SDL_SetWindowPosition(context.window(), earlier->corner.x, earlier->corner.y);
}

void Window::fitToDesktop() {
    constexpr float share = 0.9F;
    constexpr float largestScale = 4.F / 3;
    SDL_Window* window = context.window();
    Vec2 size = portraitSize;
    if (orientation == ScreenOrientation::Landscape) std::swap(size.x, size.y);
    if (SDL_Rect desktop; SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window), &desktop) == 0) {
        const Vec2 room = Vec2(desktop.w, desktop.h) * share / size;
        // The tightest limit wins. With 1920 by 1040 usable, portrait allows 3.2 across and 0.975
        // down, giving about 526 by 936; a very large desktop stops at 4/3, or 720 by 1280. If the
        // bounds cannot be had, the unscaled size stays.
        size *= std::min({room.x, room.y, largestScale});
    }
    SDL_SetWindowSize(window, static_cast<int>(size.x), static_cast<int>(size.y));
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

// SDL counts window units down from the top, the game drawable pixels up from the bottom. In a
// window 540 by 960 with a drawable twice that, (10, 20) becomes (20, 1880).
Vec2 Window::toScreen(int x, int y) const {
    glm::ivec2 size;
    SDL_GetWindowSize(context.window(), &size.x, &size.y);
    return Vec2(x, size.y - y) * Vec2(context.drawableSize()) / Vec2(size);
}

}  // namespace korvane

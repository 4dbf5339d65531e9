#pragma once

#include <deque>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/math.h"
#include "engine/scene/service.h"

namespace korvane {

/// The pointer (mouse or first finger) and the keyboard, as they stand in this frame.
/// Keys are named in lower case as on an American keyboard: "w", "space", "left", "left shift", "backspace", "return".
class Input final : public Service {
public:
    struct PointerEvent {
        Vec2 position;
        bool down;
    };
    struct WheelEvent {
        float notches;  ///< Positive away from the player.
    };
    struct KeyEvent {
        std::string key;
        bool down;  ///< Comes again while the key repeats.
    };
    struct TextEvent {
        std::string text;  ///< UTF-8.
    };
    using AnyEvent = std::variant<PointerEvent, WheelEvent, KeyEvent, TextEvent>;

    /// From the window or the driver. A press and its release never fall into one frame, however quick they were.
    void feed(AnyEvent event) { queued.push_back(std::move(event)); }

    /// In screen points.
    Vec2 pointer() const { return position; }
    bool pointerPressed() const { return down && !wasDown; }
    /// True in the frame of the press too.
    bool pointerHeld() const { return down; }
    bool pointerReleased() const { return !down && wasDown; }

    bool keyPressed(std::string_view key) const { return keys.contains(key) && !keysBefore.contains(key); }
    bool keyHeld(std::string_view key) const { return keys.contains(key); }
    bool keyReleased(std::string_view key) const { return !keys.contains(key) && keysBefore.contains(key); }

    /// All that happened in this frame, in order: for text entry and the wheel.
    const std::vector<AnyEvent>& events() const { return current; }

private:
    Order order() const override { return Order::Input; }
    void beginFrame() override;
    bool mustWait(const AnyEvent& event) const;

    std::deque<AnyEvent> queued;
    std::vector<AnyEvent> current;
    Vec2 position{0};
    bool down = false;
    bool wasDown = false;
    std::set<std::string, std::less<>> keys;
    std::set<std::string, std::less<>> keysBefore;
};

}  // namespace korvane

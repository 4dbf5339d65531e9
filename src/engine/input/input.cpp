#include "engine/input/input.h"

namespace korvane {

void Input::beginFrame() {
    wasDown = down;
    keysBefore = keys;
    current.clear();
    for (; !queued.empty() && !mustWait(queued.front()); queued.pop_front()) {
        const AnyEvent& event = current.emplace_back(std::move(queued.front()));
        if (const auto* pointer = std::get_if<PointerEvent>(&event)) {
            position = pointer->position;
            down = pointer->down;
        } else if (const auto* key = std::get_if<KeyEvent>(&event)) {
            key->down ? void(keys.insert(key->key)) : void(keys.erase(key->key));
        }
    }
}

bool Input::mustWait(const AnyEvent& event) const {
    // A press or release is seen where it happened, so nothing moves the pointer after one.
    if (std::holds_alternative<PointerEvent>(event)) return down != wasDown;
    const auto* key = std::get_if<KeyEvent>(&event);
    return key && (key->down ? keyReleased(key->key) : keyPressed(key->key));
}

}  // namespace korvane

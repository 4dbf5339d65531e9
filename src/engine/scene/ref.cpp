/*
 * Hands out lifetimes whose copies go dead once the generation in their slot moves on.
 */
#include "engine/scene/ref.h"

#include <stdexcept>

namespace korvane {

Lifetime Lifetimes::begin() {
    Lifetime lifetime;
    if (unused.empty()) {
        lifetime.slot = &slots.emplace_back();
    } else {
        lifetime.slot = unused.back();
        unused.pop_back();
    }
    lifetime.generation = *lifetime.slot;
    return lifetime;
}

void Lifetimes::end(Lifetime lifetime) {
    // Must happen before the slot is handed out again, or old copies would match its new holder.
    ++*lifetime.slot;
    unused.push_back(lifetime.slot);
}

void throwDeadReference() {
    throw std::logic_error("followed a reference to something that is missing or removed");
}

}  // namespace korvane

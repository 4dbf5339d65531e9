#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "engine/scene/service.h"

namespace korvane {

/// The running components of one type, oldest first, for a system that visits them all.
/// They join in `onEnable` and leave in `onDisable`.
template <class T>
class Roster final : public Service {
public:
    void join(T& member) { list.insert(placeOf(member), &member); }
    void leave(T& member) { list.erase(placeOf(member)); }
    /// Null when no member has that id.
    T* find(std::uint64_t id) const {
        const auto found = std::ranges::lower_bound(list, id, {}, &T::id);
        return found != list.end() && (*found)->id() == id ? *found : nullptr;
    }
    /// Do not run game code while walking this: it may change the roster.
    std::span<T* const> members() const { return list; }

private:
    auto placeOf(const T& member) { return std::ranges::lower_bound(list, member.id(), {}, &T::id); }

    std::vector<T*> list;
};

}  // namespace korvane

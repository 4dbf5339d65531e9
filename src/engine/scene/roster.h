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
    void join(T& member) {
        ++changes;
        const auto place = placeOf(member.id());
        list.insert(list.begin() + place, &member);
        ids.insert(ids.begin() + place, member.id());
    }
    void leave(T& member) {
        ++changes;
        const auto place = placeOf(member.id());
        list.erase(list.begin() + place);
        ids.erase(ids.begin() + place);
    }
    /// Null when no member has that id.
    T* find(std::uint64_t id) const {
        const auto place = placeOf(id);
        return place < ids.size() && ids[place] == id ? list[place] : nullptr;
    }
    /// Do not run game code while walking this: it may change the roster.
    std::span<T* const> members() const { return list; }
    /// Changes whenever a member joins or leaves.
    std::uint64_t version() const { return changes; }

private:
    std::size_t placeOf(std::uint64_t id) const {
        return static_cast<std::size_t>(std::ranges::lower_bound(ids, id) - ids.begin());
    }

    std::vector<T*> list;
    /// Theirs, side by side, so that a search reads none of the members.
    std::vector<std::uint64_t> ids;
    std::uint64_t changes = 0;
};

}  // namespace korvane

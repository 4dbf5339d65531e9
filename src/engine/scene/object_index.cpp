/*
 * Files shown objects under a key as plain pointers that it does not own, so an object must be
 * taken out, under the key it was added with, before it is freed.
 */
#include "engine/scene/object_index.h"

#include <algorithm>

#include "engine/scene/object.h"

namespace korvane {

void ObjectIndex::add(Object& object, std::string_view key) {
    if (key == Object::noTag) return;
    auto& group = groups[std::string(key)];
    // Objects can be shown again in any order, so the place is searched by id: 5 goes between 3
    // and 9.
    group.insert(std::ranges::lower_bound(group, object.id(), {}, &Object::id), &object);
}

void ObjectIndex::remove(Object& object, std::string_view key) {
    const auto found = groups.find(key);
    if (found == groups.end()) return;
    std::erase(found->second, &object);
    if (found->second.empty()) groups.erase(found);
}

void ObjectIndex::move(Object& object, std::string_view from, std::string_view to) {
    remove(object, from);
    add(object, to);
}

std::span<Object* const> ObjectIndex::operator[](std::string_view key) const {
    const auto found = groups.find(key);
    return found == groups.end() ? std::span<Object* const>() : found->second;
}

}  // namespace korvane

/*
 * Reads map keys that may be missing, giving a null value or a fallback.
 */
#pragma once

#include "engine/content/codec.h"

namespace korvane {

/// The value under `key`, or null.
inline const Data& valueAt(const Data& map, std::string_view key) {
    // Static, because the returned reference must outlive the call.
    static const Data nothing;
    const Data* value = map.find(key);
    return value ? *value : nothing;
}

inline Vec3 vec3Or(const Data& map, std::string_view key, Vec3 fallback) {
    const Data* value = map.find(key);
    return value ? readVec3(*value) : fallback;
}

}  // namespace korvane

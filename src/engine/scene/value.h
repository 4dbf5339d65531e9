#pragma once

#include <span>
#include <string>
#include <variant>
#include <vector>

#include "engine/scene/ref.h"

namespace korvane {

class Object;

/// An argument of a call by name.
using Value = std::variant<bool, int, float, std::string, std::vector<float>, Ref<Object>>;
using Arguments = std::span<const Value>;

}  // namespace korvane

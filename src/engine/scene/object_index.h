#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "base/text.h"

namespace korvane {

class Object;

/// Objects by name or by tag, each group oldest first.
class ObjectIndex {
public:
    void add(Object& object, std::string_view key);
    void remove(Object& object, std::string_view key);
    void move(Object& object, std::string_view from, std::string_view to);
    std::span<Object* const> operator[](std::string_view key) const;

private:
    TextMap<std::vector<Object*>> groups;
};

}  // namespace korvane

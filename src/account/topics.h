#pragma once

#include <stdexcept>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/scene/type_info.h"

namespace korvane {

/// The topics that a controller above this folder holds by value. Each names itself here, by its type, when it is
/// made, so that the code of its own folder finds it without naming the controller.
class Topics {
public:
    template <class Topic>
    Topic& topic() const {
        for (const auto& [key, topic] : held) {
            if (key == &typeKey<Topic>) return *static_cast<Topic*>(topic);
        }
        throw std::logic_error(fmt::format("the controller holds no {}", typeName<Topic>()));
    }
    template <class Topic>
    void hold(Topic& topic) {
        held.emplace_back(&typeKey<Topic>, &topic);
    }

private:
    std::vector<std::pair<const void*, void*>> held;  ///< By `typeKey`.
};

}  // namespace korvane

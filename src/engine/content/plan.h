#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/data.h"
#include "base/text.h"
#include "engine/math.h"

namespace korvane {

class ContentStore;
struct TypeInfo;

struct ComponentPlan {
    const TypeInfo* type;
    Data fields;
    bool enabled;
};

struct ObjectPlan {
    std::string name;
    std::string tag;
    int layer = 0;
    bool hidden = false;
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1};
    std::vector<ComponentPlan> components;

    std::size_t parent = 0;
    std::size_t end = 0;  ///< One past its last descendant.
    int depth = 0;
};

/// A scene or template with inheritance, variables and repetition worked out: all that is needed to build it.
struct Plan {
    /// Each parent before its children. The first is a template's root, or stands for the scene itself.
    std::vector<ObjectPlan> objects;
    TextMap<std::vector<std::size_t>> byName;
    int buildIndex = -1;

    /// The object that `path` means when it is written on object `from`.
    std::size_t resolve(const Data& path, std::size_t from) const;
};

/// Works out the object `description`, as docs/content.md explains.
Plan makePlan(ContentStore& content, std::string_view name, const Data& description);

}  // namespace korvane

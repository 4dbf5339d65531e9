#pragma once

#include <string>
#include <string_view>

#include "engine/scene/object.h"

namespace korvane {

/// Names a template in the content, or nothing. `Scene::create` makes copies of it.
class TemplateRef {
public:
    TemplateRef() = default;

    explicit operator bool() const { return scene != nullptr; }
    bool operator==(const TemplateRef&) const = default;
    const std::string& name() const { return templateName; }

    /// The template as authored: an object outside the scene that never runs. Throws when this names nothing.
    const Object& original() const;
    /// A component of the original's root, to read its fields. Throws when there is none.
    template <class T>
    const T& get() const {
        return *original().get<T>();
    }

private:
    friend class Scene;
    TemplateRef(Scene& scene, std::string_view name) : scene(&scene), templateName(name) {}

    Scene* scene = nullptr;
    std::string templateName;
};

}  // namespace korvane

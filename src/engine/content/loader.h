#pragma once

#include <span>

#include "base/data.h"

namespace korvane {

class Application;
class Object;
struct Plan;

/// Sets the fields of the objects just made from a plan, and tells the fields what their references mean.
class Loader {
public:
    Loader(Application& app, const Plan& plan, std::span<Object* const> objects)
        : application(app), plan(plan), objects(objects) {}

    void loadFields();

    Application& app() const { return application; }
    /// The object whose component is being loaded.
    Object& currentObject() const { return *objects[current]; }
    Object& objectAt(const Data& path) const;

private:
    Application& application;
    const Plan& plan;
    std::span<Object* const> objects;
    std::size_t current = 0;
};

}  // namespace korvane

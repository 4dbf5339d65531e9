/*
 * Fills in the fields of objects already made from a plan, pairing objects with planned objects,
 * and components with planned components, by position; reference paths resolve from the object
 * being loaded.
 */
#include "engine/content/loader.h"

#include "engine/content/plan.h"
#include "engine/scene/component.h"

namespace korvane {

void Loader::loadFields() {
    for (current = 0; current < objects.size(); ++current) {
        const auto& planned = plan.objects[current].components;
        const auto components = currentObject().getAll<Component>();
        for (std::size_t i = 0; i < planned.size(); ++i) {
            planned[i].type->load(components[i].pointer(), planned[i].fields, *this);
        }
    }
}

Object& Loader::objectAt(const Data& path) const {
    return *objects[plan.resolve(path, current)];
}

}  // namespace korvane

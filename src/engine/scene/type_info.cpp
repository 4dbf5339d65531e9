/*
 * Finds a type's fields and methods by name, and fills an instance from content data. Unknown keys
 * fail while the fields are being set, and missing required ones only afterwards, so a failed load
 * can leave the instance partly filled.
 */
#include "engine/scene/type_info.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/data.h"

namespace korvane {

bool Method::takes(Arguments arguments) const {
    // Compares the count and the variant alternatives, with no conversion: an int does not match a
    // float parameter.
    return std::ranges::equal(parameters, arguments, {}, &Value::index, &Value::index);
}

const Field* TypeInfo::findField(std::string_view fieldName) const {
    // Searching from the back lets a later entry hide an earlier one, so a base's fields must be
    // listed first.
    const auto found = std::ranges::find(fields.rbegin(), fields.rend(), fieldName, &Field::name);
    return found == fields.rend() ? nullptr : &*found;
}

const Method* TypeInfo::findMethod(std::string_view methodName, Arguments arguments) const {
    const auto found = std::find_if(methods.rbegin(), methods.rend(), [&](const Method& method) {
        return method.name == methodName && method.takes(arguments);
    });
    return found == methods.rend() ? nullptr : &*found;
}

void TypeInfo::load(void* instance, const Data& data, Loader& loader) const {
    for (const auto& [key, value] : data.entries()) {
        const Field* field = findField(key);
        if (!field && key == "enabled") continue;
        if (!field || !field->load) value.fail(fmt::format("{} has no field '{}'", name, key));
        if (!value.isNull()) field->load(instance, value, loader);
    }
    for (const Field& field : fields) {
        if (!field.isRequired) continue;
        // A null counts as missing here, though it was skipped without complaint above.
        const Data* value = data.find(field.name);
        if (!value || value->isNull()) data.fail(fmt::format("{} needs the field '{}'", name, field.name));
    }
}

const TypeInfo* ComponentTypes::find(std::string_view name) const {
    const auto found = std::ranges::find(types, name, &TypeInfo::name);
    return found == types.end() ? nullptr : *found;
}

}  // namespace korvane

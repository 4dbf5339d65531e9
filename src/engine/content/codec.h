/*
 * Overloads of `decode` are picked by the type of the field, and those for containers call
 * `decode` again for what they hold, so a list of optional assets needs no code of its own. The
 * loader is handed down through every level, because references, templates and assets are looked
 * up through it. `asText` goes the other way in one function, which picks its branch from the type
 * while compiling.
 */
#pragma once

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "base/data.h"
#include "engine/color.h"
#include "engine/content/asset.h"
#include "engine/content/loader.h"
#include "engine/math.h"
#include "engine/scene/component.h"
#include "engine/scene/template_ref.h"

// How fields are read from content (`decode`) and shown to the driver (`asText`). A new field type needs a `describe`,
// or an overload of `decode` beside it; an enumeration needs `enumNames(E)`, giving an array in the order of its
// values.
namespace korvane {

/// Vectors are lists of numbers; one number stands for all. A third that is left out is 0.
Vec2 readVec2(const Data& data);
Vec3 readVec3(const Data& data);
Vec4 readVec4(const Data& data);
/// RRGGBB, RRGGBBAA, or a list of three or four numbers.
Color readColor(const Data& data);
int readLayer(const Data& data);

void decode(const Data& data, Loader&, bool& field);
void decode(const Data& data, Loader&, int& field);
void decode(const Data& data, Loader&, float& field);
void decode(const Data& data, Loader&, double& field);
void decode(const Data& data, Loader&, std::string& field);
void decode(const Data& data, Loader&, Vec2& field);
void decode(const Data& data, Loader&, Vec3& field);
void decode(const Data& data, Loader&, Vec4& field);
/// From Euler angles.
void decode(const Data& data, Loader&, Quat& field);
void decode(const Data& data, Loader&, Color& field);
/// From a list of layer numbers, or `all`.
void decode(const Data& data, Loader&, LayerMask& field);
void decode(const Data& data, Loader&, Data& field);
void decode(const Data& data, Loader& loader, Ref<Object>& field);
void decode(const Data& data, Loader& loader, TemplateRef& field);

[[noreturn]] void failMissingComponent(const Data& path, std::string_view type);
[[noreturn]] void failMissingAsset(const Data& name, std::string_view kind);
std::size_t readChoice(const Data& data, std::span<const std::string_view> names);

// An `enumNames` that takes the type is all it needs for its values to be read by name and shown
// by name.
template <class T>
concept NamedEnum = requires(T value) {
    enumNames(value);
};

template <class T>
concept DescribedStruct = requires {
    &T::describe;
};

// For a reference to a component: the path leads to an object, and the component is then sought on
// it. `Ref<Object>` goes to the plain overload above, which the compiler prefers to a template.
template <class T>
void decode(const Data& data, Loader& loader, Ref<T>& field) {
    field = loader.objectAt(data).get<T>();
    if (!field) failMissingComponent(data, typeName<T>());
}

// Asks only whether the asset exists, so a misspelt name fails while content is read, though the
// asset itself is loaded later.
template <class T>
void decode(const Data& data, Loader& loader, Asset<T>& field) {
    field = Asset<T>::named(loader.app().content(), data.text());
    if (!field) failMissingAsset(data, T::kind);
}

// The position of the name becomes the value, so the enumeration must count up from 0 without
// gaps: of three names, the last gives 2.
template <NamedEnum T>
void decode(const Data& data, Loader&, T& field) {
    const auto written = enumNames(field);
    const std::vector<std::string_view> names(std::begin(written), std::end(written));
    field = static_cast<T>(readChoice(data, names));
}

template <DescribedStruct T>
void decode(const Data& data, Loader& loader, T& field) {
    typeOf<T>().load(&field, data, loader);
}

// A fresh value is put in before reading, so nothing of an earlier one shows through.
template <class T>
void decode(const Data& data, Loader& loader, std::optional<T>& field) {
    decode(data, loader, field.emplace());
}

// Replaces what the field held, and takes a single value as a list of one. A null item still gets
// its element, with default values, so those after it keep their places: [5, null, 7] read as
// integers gives 5, 0, 7.
template <class T>
void decode(const Data& data, Loader& loader, std::vector<T>& field) {
    field.clear();
    for (const Data& item : data.oneOrMany()) {
        T& element = field.emplace_back();
        if (!item.isNull()) decode(item, loader, element);
    }
}

// The length must fit exactly. Unlike in a vector, a null item leaves the element as it was, so a
// default can be kept in one place and changed in the next.
template <class T, std::size_t Size>
void decode(const Data& data, Loader& loader, std::array<T, Size>& field) {
    if (data.items().size() != Size) data.fail(fmt::format("expected a list of {}", Size));
    for (std::size_t i = 0; i < Size; ++i) {
        if (!data.items()[i].isNull()) decode(data.items()[i], loader, field[i]);
    }
}

// Adds to what the map holds: a default entry stays unless the content names its key, and is then
// decoded over.
template <class T, class Order>
void decode(const Data& data, Loader& loader, std::map<std::string, T, Order>& field) {
    for (const auto& [key, value] : data.entries()) decode(value, loader, field[key]);
}

std::string numbersAsText(std::initializer_list<float> numbers);

/// Lists are joined by commas; references and assets give their names.
template <class T>
std::string asText(const T& value) {
    // The order of the tests matters. A bool is also an integer and would show as 1 or 0, a named
    // enumeration would show as its number, and a string has `begin` and would be split into its
    // characters.
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return numbersAsText({static_cast<float>(value)});
    } else if constexpr (NamedEnum<T>) {
        return std::string(enumNames(value)[static_cast<std::size_t>(value)]);
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<int>(value));
    } else if constexpr (std::is_convertible_v<T, std::string_view>) {
        return std::string(value);
    } else if constexpr (std::is_same_v<T, Vec2>) {
        return numbersAsText({value.x, value.y});
    } else if constexpr (std::is_same_v<T, Vec3>) {
        return numbersAsText({value.x, value.y, value.z});
    } else if constexpr (std::is_same_v<T, Color>) {
        return numbersAsText({value.r, value.g, value.b, value.a});
    } else if constexpr (std::is_same_v<T, Ref<Object>>) {
        return value ? value->name() : "";
    } else if constexpr (requires { value.lifetime(); }) {
        return value ? "set" : "";
    } else if constexpr (requires { std::string(value.name()); }) {
        return std::string(value.name());
    } else if constexpr (requires { value.begin(); }) {
        std::string text;
        for (const auto& element : value) text += asText(element) + ',';
        // Cuts the comma after the last element. For an empty list the length wraps round to the
        // largest number, which `substr` takes as the whole of the empty text.
        return text.substr(0, text.size() - 1);
    } else {
        // A type without a branch still compiles, so a field that cannot be shown does not stop
        // the others.
        return "?";
    }
}

}  // namespace korvane

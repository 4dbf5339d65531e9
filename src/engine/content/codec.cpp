/*
 * Reads single values out of content: numbers, text, vectors, colours, layers, and the names of
 * objects and templates. The `decode` overloads mostly pass on to a `read...` function, which code
 * without a loader can call as well. A value of the wrong form ends in `fail` on the very `Data`
 * that holds it, so the report is tied to that spot in the content.
 */
#include "engine/content/codec.h"

#include "base/text.h"
#include "engine/scene/scene.h"

namespace korvane {
namespace {

// `fewest` lets a shorter list pass, and what it leaves out stays at the 0 the vector starts with.
// For a Vec3 with `fewest` at 2, [3, 4] gives (3, 4, 0), while one number or four in a list fail.
template <class Vector>
Vector readVector(const Data& data, std::size_t fewest) {
    if (data.isScalar()) return Vector(data.number());
    const auto items = data.items();
    if (items.size() < fewest || std::ssize(items) > Vector::length()) {
        data.fail(fmt::format("expected a list of {} numbers", Vector::length()));
    }
    Vector vector(0);
    for (std::size_t i = 0; i < items.size(); ++i) vector[static_cast<int>(i)] = items[i].number();
    return vector;
}

}  // namespace

Vec2 readVec2(const Data& data) {
    return readVector<Vec2>(data, 2);
}

Vec3 readVec3(const Data& data) {
    return readVector<Vec3>(data, 2);
}

Vec4 readVec4(const Data& data) {
    return readVector<Vec4>(data, 4);
}

Color readColor(const Data& data) {
    if (data.isList()) {
        const Vec4 channels = readVector<Vec4>(data, 3);
        // A list of three leaves the fourth channel at 0, which would make the colour invisible,
        // so it is taken as opaque instead.
        return {channels.r, channels.g, channels.b, data.items().size() == 4 ? channels.a : 1};
    }
    if (const auto color = Color::fromHex(data.text())) return *color;
    data.fail(fmt::format("expected a colour as RRGGBB or RRGGBBAA, not '{}'", data.text()));
}

int readLayer(const Data& data) {
    const int layer = data.integer();
    if (layer < 0 || layer > 31) data.fail("a layer is a number from 0 to 31");
    return layer;
}

void decode(const Data& data, Loader&, bool& field) {
    field = data.truth();
}

void decode(const Data& data, Loader&, int& field) {
    field = data.integer();
}

void decode(const Data& data, Loader&, float& field) {
    field = data.number();
}

void decode(const Data& data, Loader&, double& field) {
    field = data.number();
}

void decode(const Data& data, Loader&, std::string& field) {
    field = data.text();
}

void decode(const Data& data, Loader&, Vec2& field) {
    field = readVec2(data);
}

void decode(const Data& data, Loader&, Vec3& field) {
    field = readVec3(data);
}

void decode(const Data& data, Loader&, Vec4& field) {
    field = readVec4(data);
}

void decode(const Data& data, Loader&, Quat& field) {
    field = euler(readVec3(data));
}

void decode(const Data& data, Loader&, Color& field) {
    field = readColor(data);
}

void decode(const Data& data, Loader&, LayerMask& field) {
    // The layers are added one by one, so the mask is emptied first; otherwise the field's default
    // layers would stay in it.
    field = {};
    for (const Data& layer : data.oneOrMany()) {
        field = field | (layer.text() == "all" ? LayerMask::all() : LayerMask::of(readLayer(layer)));
    }
}

void decode(const Data& data, Loader&, Data& field) {
    // Keeps the content as written, for a field whose meaning is worked out later.
    field = data;
}

void decode(const Data& data, Loader& loader, Ref<Object>& field) {
    field = loader.objectAt(data);
}

void decode(const Data& data, Loader& loader, TemplateRef& field) {
    field = loader.app().scene().templateNamed(data.text());
    if (!field) failMissingAsset(data, "template");
}

void failMissingComponent(const Data& path, std::string_view type) {
    path.fail(fmt::format("'{}' has no {}", path.text(), type));
}

void failMissingAsset(const Data& name, std::string_view kind) {
    name.fail(fmt::format("there is no {} '{}'", kind, name.text()));
}

// Gives the position of the name in `names`, which the caller may turn straight into an
// enumeration's value. The spelling must match exactly, and a failure lists the names to choose
// from.
std::size_t readChoice(const Data& data, std::span<const std::string_view> names) {
    const auto found = std::ranges::find(names, data.text());
    if (found == names.end())
        data.fail(fmt::format("expected one of {}, not '{}'", fmt::join(names, ", "), data.text()));
    return static_cast<std::size_t>(found - names.begin());
}

std::string numbersAsText(std::initializer_list<float> numbers) {
    std::string text;
    // `text` is empty only before the first number, so commas fall between numbers and none
    // trails.
    for (const float number : numbers) text += (text.empty() ? "" : ",") + floatText(number);
    return text;
}

}  // namespace korvane

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/value.h"

namespace korvane {

class Component;
class Data;
class Loader;

/// A field that content can set and the driver can read.
/// `instance` is the `Component` part of a component, or the described struct itself.
struct Field {
    std::string_view name;
    std::function<void(void* instance, const Data&, Loader&)> load;  ///< Empty for state that can only be read.
    std::function<std::string(void* instance)> text;
    bool isRequired = false;

    void required() { isRequired = true; }
};

/// A method that can be called by name: from content, timers, messages and animations.
struct Method {
    std::string_view name;
    std::vector<Value> parameters;  ///< One blank value of each parameter's type.
    std::function<void(Component&, Arguments)> call;
    bool isRemote = false;
    bool isOwnersAlone = false;
    std::function<bool(const Component&)> othersMay;  ///< When a call from another client is taken all the same.

    /// Lets the other clients of a room call it.
    Method& remote() {
        isRemote = true;
        return *this;
    }
    /// Of a remote method: a call from a client that does not own the object is dropped. For what only the owner
    /// decides, such as where a unit goes.
    void ownersAlone(std::function<bool(const Component&)> unless = {}) {
        isOwnersAlone = true;
        othersMay = std::move(unless);
    }
    bool takes(Arguments arguments) const;
};

/// An address of each type's own, which tells types apart without comparing their names.
template <class T>
inline constexpr char typeKey = 0;

/// What a type's `describe` has said of it.
struct TypeInfo {
    std::string_view name;
    const void* key = nullptr;  ///< `&typeKey<T>`.
    std::unique_ptr<Component> (*make)() = nullptr;
    std::vector<Field> fields;
    std::vector<Method> methods;

    /// A derived type's entry is found before its base's of the same name.
    const Field* findField(std::string_view fieldName) const;
    const Method* findMethod(std::string_view methodName, Arguments arguments) const;

    /// Sets the fields that `data` gives. A null leaves the default; `enabled` is the loader's own business.
    void load(void* instance, const Data& data, Loader& loader) const;
};

/// Defined in description.h.
template <class T>
const TypeInfo& typeOf();

/// The name of a class without its namespaces.
template <class T>
constexpr std::string_view typeName() {
    std::string_view name = __PRETTY_FUNCTION__;
    name.remove_prefix(name.find("T = ") + 4);
    name = name.substr(0, name.find_first_of(";]"));
    return name.substr(name.rfind(':') + 1);
}

/// The component types that content may name.
class ComponentTypes {
public:
    template <class... T>
    void add() {
        (types.push_back(&typeOf<T>()), ...);
    }
    const TypeInfo* find(std::string_view name) const;

private:
    std::vector<const TypeInfo*> types;
};

}  // namespace korvane

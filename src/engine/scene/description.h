#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/content/codec.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_info.h"

namespace korvane {

/// What a component, or a plain struct inside one, is handed to list its fields and methods. Names must be literals.
template <class T>
class Description {
public:
    explicit Description(TypeInfo& info) : info(info) {}

    /// Takes over all that a base class describes.
    template <class Base>
    void base() {
        runDescribe(&Base::describe);
    }

    /// `access` is a member pointer, or a function from the instance to the field.
    template <class Access>
    Field& field(std::string_view name, Access access) {
        Field& added = state(name, access);
        added.load = [access](void* instance, const Data& data, Loader& loader) {
            decode(data, loader, std::invoke(access, self(instance)));
        };
        return added;
    }

    /// A field inside a member that groups several.
    template <class Group, class Member>
    Field& field(std::string_view name, Group T::*group, Member Group::*member) {
        return field(name, [group, member](T& instance) -> Member& { return instance.*group.*member; });
    }

    /// A field inside a group that the instance holds by pointer, and holds for its whole life.
    template <class Group, class Deleter, class Member>
    Field& field(std::string_view name, std::unique_ptr<Group, Deleter> T::*group, Member Group::*member) {
        return field(name, [group, member](T& instance) -> Member& { return (*(instance.*group)).*member; });
    }

    /// A member or getter that the driver can read but content cannot set.
    template <class Access>
    Field& state(std::string_view name, Access access) {
        const auto text = [access](void* instance) { return asText(std::invoke(access, self(instance))); };
        return info.fields.emplace_back(Field{name, {}, text});
    }

    /// Parameters are of the types in `Value`. A method that returns a `Routine` is started.
    template <class Owner, class Returned, class... Parameters>
    Method& method(std::string_view name, Returned (Owner::*function)(Parameters...)) {
        const auto call = [function](Component& component, Arguments arguments) {
            callWith(static_cast<T&>(component), function, arguments, std::index_sequence_for<Parameters...>{});
        };
        return info.methods.emplace_back(Method{name, {Value(std::decay_t<Parameters>{})...}, call});
    }

private:
    static T& self(void* instance) {
        using Root = std::conditional_t<std::is_base_of_v<Component, T>, Component, T>;
        return static_cast<T&>(*static_cast<Root*>(instance));
    }

    /// A class with no `describe` of its own inherits its base's.
    template <class Described>
    void runDescribe(void (*describe)(Description<Described>&)) {
        Description<Described> description(info);
        describe(description);
    }

    template <class Owner, class Returned, class... Parameters, std::size_t... I>
    static void callWith(T& component, Returned (Owner::*function)(Parameters...), [[maybe_unused]] Arguments arguments,
                         std::index_sequence<I...>) {
        if constexpr (std::is_same_v<Returned, Routine>) {
            component.Component::start((component.*function)(std::get<std::decay_t<Parameters>>(arguments[I])...));
        } else {
            (component.*function)(std::get<std::decay_t<Parameters>>(arguments[I])...);
        }
    }

    TypeInfo& info;
};

template <class T>
const TypeInfo& typeOf() {
    static const TypeInfo info = [] {
        TypeInfo described{typeName<T>(), &typeKey<T>};
        if constexpr (std::is_base_of_v<Component, T>) {
            described.make = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        }
        Description<T>(described).template base<T>();
        return described;
    }();
    return info;
}

}  // namespace korvane

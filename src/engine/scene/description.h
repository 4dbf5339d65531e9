#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include <fmt/format.h>

#include "engine/content/codec.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_info.h"

namespace korvane {

/// What a component, or a plain struct inside one, is handed to list its fields and methods. Names must be literals.
/// A topic, a class that a component holds by value, describes itself in the same way: its names become the
/// component's own.
template <class T>
class Description {
public:
    explicit Description(TypeInfo& info) : info(info) {}

    /// Takes over all that a base class describes.
    template <class Base>
    void base() {
        runDescribe(&Base::describe);
    }

    /// Takes over all that the topic at `member` describes: its fields are set, and its methods called, through the
    /// instance that holds it.
    template <class Topic>
    void topic(Topic T::*member) {
        Description<Topic> described(info);
        described.reach = [outer = reach, member](void* instance) -> Topic& {
            return (outer ? outer(instance) : self(instance)).*member;
        };
        described.template base<Topic>();
    }

    /// `access` is a member pointer, or a function from the instance to the field.
    template <class Access>
    Field& field(std::string_view name, Access access) {
        Field& added = state(name, access);
        added.load = [reach = reach, access](void* instance, const Data& data, Loader& loader) {
            decode(data, loader, std::invoke(access, reach ? reach(instance) : self(instance)));
        };
        return added;
    }

    /// A field inside a member that groups several.
    template <class Group, class Member>
    Field& field(std::string_view name, Group T::*group, Member Group::*member) {
        return field(name, [group, member](T& instance) -> Member& { return instance.*group.*member; });
    }

    /// A member or getter that the driver can read but content cannot set.
    template <class Access>
    Field& state(std::string_view name, Access access) {
        const auto text = [reach = reach, access](void* instance) {
            return asText(std::invoke(access, reach ? reach(instance) : self(instance)));
        };
        return info.fields.emplace_back(Field{name, {}, text});
    }

    /// Parameters are of the types in `Value`. A method that returns a `Routine` is started, by the component that
    /// the method is called on.
    template <class Owner, class Returned, class... Parameters>
    Method& method(std::string_view name, Returned (Owner::*function)(Parameters...)) {
        if (!std::is_base_of_v<Component, T> && !reach) {
            throw std::logic_error(fmt::format("{} is no component, and holds no method of its own", typeName<T>()));
        }
        const auto call = [reach = reach, function](Component& component, Arguments arguments) {
            T& target = reach ? reach(&component) : self(&component);
            callWith(component, target, function, arguments, std::index_sequence_for<Parameters...>{});
        };
        return info.methods.emplace_back(Method{name, {Value(std::decay_t<Parameters>{})...}, call});
    }

private:
    template <class>
    friend class Description;

    /// From the instance that content and calls see to the described one.
    using Reach = std::function<T&(void* instance)>;

    static T& self(void* instance) {
        using Root = std::conditional_t<std::is_base_of_v<Component, T>, Component, T>;
        return static_cast<T&>(*static_cast<Root*>(instance));
    }

    /// A class with no `describe` of its own inherits its base's.
    template <class Described>
    void runDescribe(void (*describe)(Description<Described>&)) {
        Description<Described> description(info);
        if (reach) description.reach = [reach = reach](void* instance) -> Described& { return reach(instance); };
        describe(description);
    }

    template <class Owner, class Returned, class... Parameters, std::size_t... I>
    static void callWith(Component& component, T& target, Returned (Owner::*function)(Parameters...),
                         [[maybe_unused]] Arguments arguments, std::index_sequence<I...>) {
        if constexpr (std::is_same_v<Returned, Routine>) {
            component.start((target.*function)(std::get<std::decay_t<Parameters>>(arguments[I])...));
        } else {
            (target.*function)(std::get<std::decay_t<Parameters>>(arguments[I])...);
        }
    }

    TypeInfo& info;
    Reach reach;  ///< Empty where the described instance is the one that content and calls see.
};

template <class T>
const TypeInfo& typeOf() {
    static const TypeInfo info = [] {
        TypeInfo described{typeName<T>(), &typeKey<T>};
        if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T>) {
            described.make = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        }
        Description<T>(described).template base<T>();
        return described;
    }();
    return info;
}

}  // namespace korvane

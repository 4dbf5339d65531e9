/*
 * Turns the calls that content wires to an event into closures, and runs them when the event
 * happens. Decoding finds the target object, tries the calls that work on an object itself, and
 * then searches its components for a described method, so a wrong name is reported during decoding
 * and not when the event happens. The closures hold a Ref and test it at each run, so one whose
 * target is gone does nothing.
 */
#include "engine/scene/event.h"

#include "engine/content/codec.h"

namespace korvane {
namespace {

/// What can be done to any object, whatever its components.
std::function<void()> objectCall(Ref<Object> target, std::string_view name) {
    const auto onTarget = [target](auto action) {
        return [target, action] {
            if (target) action(*target);
        };
    };
    if (name == "show") return onTarget([](Object& object) { object.show(); });
    if (name == "hide") return onTarget([](Object& object) { object.hide(); });
    if (name == "toggle") return onTarget([](Object& object) { object.setShown(!object.shownSelf()); });
    if (name == "remove") return onTarget([](Object& object) { object.remove(); });
    return {};
}

const Method* methodTaking(const TypeInfo& type, std::string_view name, std::size_t parameterCount) {
    // The loop runs to the end, so of two methods with this name and count the one described last
    // is taken.
    const Method* found = nullptr;
    for (const Method& method : type.methods) {
        if (method.name == name && method.parameters.size() == parameterCount) found = &method;
    }
    return found;
}

std::function<void()> componentCall(const Object& target, const Data& call, std::span<const Data> given,
                                    Loader& loader) {
    const std::string_view written = call.text();
    const auto dot = written.find('.');
    // Without a dot, `npos + 1` wraps to 0 and the whole text is the name; "Door.open" gives type
    // "Door" and name "open".
    const std::string_view name = written.substr(dot + 1);

    Ref<Component> receiver;
    const Method* method = nullptr;
    for (const auto& component : target.getAll<Component>()) {
        if (dot != std::string_view::npos && component->type().name != written.substr(0, dot)) continue;
        const Method* found = methodTaking(component->type(), name, given.size());
        if (!found) continue;
        if (method)
            call.fail(fmt::format("two components of '{}' have '{}': write TYPE.{}", target.name(), name, name));
        receiver = component;
        method = found;
    }
    if (!method) {
        call.fail(fmt::format("'{}' has no method '{}' of {} parameters", target.name(), written, given.size()));
    }

    // These defaults already hold each parameter's type, so the visit decodes into that type and
    // `callWith` later finds the one it asks for.
    std::vector<Value> arguments = method->parameters;
    for (std::size_t i = 0; i < given.size(); ++i) {
        std::visit([&](auto& argument) { decode(given[i], loader, argument); }, arguments[i]);
    }
    return [receiver, method, arguments] {
        if (receiver) receiver->call(*method, arguments);
    };
}

}  // namespace

void Event::operator()() const {
    for (const auto& call : wired) call();
    for (const auto& listener : std::vector(listeners)) listener();  // A listener may change the list.
}

void Event::listen(Component& owner, std::function<void()> listener) {
    listeners.emplace_back(owner.whileAlive(std::move(listener)));
}

void decode(const Data& data, Loader& loader, Event& event) {
    for (const Data& entry : data.oneOrMany()) {
        if (entry.isNull()) continue;
        // A nested list is flattened in order: [a, [b, c]] wires a, b, c.
        if (entry.isList()) {
            decode(entry, loader, event);
            continue;
        }
        entry.allowOnly({"on", "call", "args"});
        const Data* on = entry.find("on");
        const Data* args = entry.find("args");
        Object& target = on ? loader.objectAt(*on) : loader.currentObject();
        // The object's own calls win over a component's method of the same bare name; writing
        // TYPE.show reaches the component.
        auto call = objectCall(target, entry["call"].text());
        if (!call)
            call = componentCall(target, entry["call"], args ? args->oneOrMany() : std::span<const Data>(), loader);
        event.wired.push_back(std::move(call));
    }
}

}  // namespace korvane

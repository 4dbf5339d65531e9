/*
 * Holds an object's state, its place in the tree and its components, and passes calls by name to
 * them. Changes that others depend on are reported to the scene: the name and tag indexes, the
 * counters for layers and arrangement, and the lists of what is to be removed. Removal here just
 * queues the object, and the scene frees it later, so references stay usable for the rest of the
 * frame's code.
 */
#include "engine/scene/object.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/component.h"
#include "engine/scene/scene.h"

namespace korvane {

Object::Object(Scene& scene) : world(scene) {}

Object::~Object() = default;

void Object::setName(std::string name) {
    // The index still files the object under the old label, so this comes before the assignment. A
    // hidden object is in no index; `markShown` adds it under its current name.
    if (shownInScene) world.names.move(*this, label, name);
    label = std::move(name);
}

void Object::setTag(std::string tag) {
    if (shownInScene) world.tags.move(*this, tagName, tag);
    tagName = std::move(tag);
}

void Object::setLayer(int layer) {
    if (std::exchange(layerNumber, layer) != layer) ++world.relayerings;
}

void Object::setLayerOfTree(int layer) {
    setLayer(layer);
    for (const auto& child : below) child->setLayerOfTree(layer);
}

void Object::setShown(bool shown) {
    if (std::exchange(switchedOn, shown) != shown) world.updateShown(*this);
}

void Object::remove() {
    // The flag keeps a second call from queuing the object again.
    if (!std::exchange(doomed, true)) world.doomedObjects.emplace_back(*this);
}

void Object::removeAfter(double seconds) {
    world.delayedRemovals.push_back({*this, world.app().clock().now() + seconds});
}

Ref<Object> Object::child(int index) const {
    return index >= 0 && index < childCount() ? below[static_cast<std::size_t>(index)] : nullptr;
}

Ref<Object> Object::child(std::string_view name) const {
    const auto found = std::ranges::find_if(below, [name](const auto& child) { return child->label == name; });
    return found == below.end() ? nullptr : *found;
}

Ref<Object> Object::descendant(std::string_view name) const {
    Ref<Object> found = child(name);
    // A direct child of that name wins over a deeper one, even one below an earlier sibling.
    for (auto next = below.begin(); !found && next != below.end(); ++next) found = (*next)->descendant(name);
    return found;
}

void Object::setParent(Ref<Object> parent, Keep keep) {
    for (const Object* ancestor = parent.pointer(); ancestor; ancestor = ancestor->above) {
        if (ancestor == this) throw std::logic_error(fmt::format("'{}' cannot be put below itself", label));
    }
    // Read while the old parent is still set, since the world pose is worked out through it.
    const Pose before = worldPose();
    // `siblings()` follows `above`, so the erase must come before the change of parent and the
    // insertion after it.
    std::erase(siblings(), Ref<Object>(*this));
    above = parent.pointer();
    siblings().emplace_back(*this);
    // The setters below return early when the local numbers stay equal, yet a new parent changes
    // the world pose all the same.
    markPoseStale();
    if (keep == Keep::WorldPose) {
        setPosition(before.position);
        setRotation(before.rotation);
        const Vec3 outer = above ? above->scale() : Vec3(1);
        // World scale 2 under a parent of scale 4 becomes local 0.5. A parent with a zero axis
        // cannot be divided by, so the local scale is kept.
        if (outer.x * outer.y * outer.z != 0) setLocalScale(before.scale / outer);
    }
    // `beforeStep` is relative to the old parent, so drawing must not blend from it.
    movedInStep = 0;
    ++world.rearrangements;
    world.updateShown(*this);
}

int Object::siblingIndex() const {
    const auto& all = siblings();
    return static_cast<int>(std::ranges::find(all, this, &Ref<Object>::pointer) - all.begin());
}

void Object::setSiblingIndex(int index) {
    auto& all = siblings();
    all.erase(all.begin() + siblingIndex());
    // The object is already out of the list, so `index` is its final place: of three children,
    // index 9 is clamped to 2, the end of the remaining two.
    all.emplace(all.begin() + std::clamp(index, 0, static_cast<int>(all.size())), *this);
    ++world.rearrangements;
}

std::vector<Ref<Object>>& Object::siblings() const {
    return above ? above->below : world.topObjects;
}

Component& Object::attach(const TypeInfo& type) {
    auto component = type.make();
    component->owner = this;
    component->application = &world.app();
    component->info = &type;
    component->life = world.lifetimes.begin();
    component->serial = world.nextId++;
    // Copied first, because the braces move `component` away before the second member is filled.
    const Lifetime lifetime = component->life;
    ++partsChanged;
    return *parts.emplace_back(Part{std::move(component), lifetime}).component;
}

void Object::awaken(Component& component) {
    component.createOnce();
    component.updateRunning();
}

bool Object::deliver(std::string_view method, Arguments arguments) {
    bool answered = false;
    // The count is fixed beforehand, so components added by a receiver do not get this call.
    for (std::size_t i = 0, count = parts.size(); i < count; ++i) {  // By index: a receiver may add components.
        Component& component = *parts[i].component;
        const Method* found = component.type().findMethod(method, arguments);
        // The fallback takes a method without parameters; `callWith` reads as many arguments as
        // the method has, so the extra ones are ignored.
        if (!found) found = component.type().findMethod(method, {});
        if (!found) continue;
        component.call(*found, arguments);
        answered = true;
    }
    return answered;
}

void Object::deliverToTree(std::string_view method, Arguments arguments) {
    deliver(method, arguments);
    // A receiver may change the children, hence the copy. A child that is switched off is skipped
    // with its whole branch.
    for (const auto& child : std::vector(below)) {
        if (child->switchedOn) child->deliverToTree(method, arguments);
    }
}

void Object::reportNoReceiver(std::string_view method) const {
    world.app().log().error("nothing on '{}' answers '{}'", label, method);
}

}  // namespace korvane

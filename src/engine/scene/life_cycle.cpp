// Showing, running and removing objects. Game code runs in the middle of every loop here and may change any list, so
// they go by index or over a copy; memory is freed only in `carryOutRemovals`, where no game code is on the stack.
#include <algorithm>

#include "engine/scene/scene.h"

namespace korvane {

void Scene::updateShown(Object& object) {
    std::vector<Ref<Component>> affected;
    markShown(object, affected);
    applyShown(affected);
}

void Scene::markShown(Object& object, std::vector<Ref<Component>>& affected) {
    const bool shown = object.switchedOn && (!object.above || object.above->shownInScene);
    if (std::exchange(object.shownInScene, shown) == shown) return;

    ++showings;
    const auto change = shown ? &ObjectIndex::add : &ObjectIndex::remove;
    (names.*change)(object, object.label);
    (tags.*change)(object, object.tagName);
    for (const auto& part : object.parts) {
        if (!shown) part.component->stopRoutines();
        affected.emplace_back(*part.component);
    }
    for (const auto& child : object.below) markShown(*child, affected);
}

void Scene::applyShown(const std::vector<Ref<Component>>& affected) {
    for (const auto& component : affected) component->createOnce();
    for (const auto& component : affected) component->updateRunning();
}

void Scene::startNewComponents() {
    for (std::size_t i = 0; i < starting.size(); ++i) {
        Component* component = starting[i].pointer();
        if (!component || !component->isRunning || std::exchange(component->wasStarted, true)) continue;
        for (auto& list : phases) list.emplace_back(*component);
        component->guarded([component] { component->onStart(); });
    }
    starting.clear();
}

void Scene::runPhase(Phase phase) {
    static constexpr std::array hooks{&Component::onStep, &Component::onFrame, &Component::onLateFrame};
    const auto number = static_cast<std::size_t>(phase);

    startNewComponents();
    // One pass runs the list and drops those that are gone or done with this phase, so that each is read once.
    std::vector<Ref<Component>>& list = phases[number];  // Only `startNewComponents` adds to this list.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* component = list[i].pointer();
        if (!component || component->ignoredPhases[number]) continue;
        if (kept != i) list[kept] = std::move(list[i]);
        ++kept;
        if (component->isRunning) component->guarded([&] { (component->*hooks[number])(); });
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.end());
}

void Scene::tellAll(const std::function<void(Component&)>& tell) {
    for (const auto& component : findAllByType<Component>()) component->guarded([&] { tell(*component); });
}

void Scene::carryOutRemovals() {
    std::erase_if(delayedRemovals, [this](const DelayedRemoval& removal) {
        const bool due = application.clock().reached(removal.due);
        if (due && removal.object) removal.object->remove();
        return due || !removal.object;
    });
    if (doomedObjects.empty() && doomedComponents.empty()) return;

    // Farewells come first, since they may doom more.
    for (std::size_t nextObject = 0, nextComponent = 0;
         nextObject < doomedObjects.size() || nextComponent < doomedComponents.size();) {
        if (nextObject < doomedObjects.size()) {
            Object& object = *doomedObjects[nextObject++];
            object.hide();
            finishTree(object);
        } else {
            Component& component = *doomedComponents[nextComponent++];
            component.setEnabled(false);
            component.finish();
        }
    }
    timersAndRoutines.sweep();

    for (const auto& doomed : std::exchange(doomedComponents, {})) {
        const Component* component = doomed.pointer();
        if (!component) continue;
        lifetimes.end(component->life);
        ++component->owner->partsChanged;
        std::erase_if(component->owner->parts,
                      [component](const auto& part) { return part.component.get() == component; });
    }
    for (const auto& doomed : std::exchange(doomedObjects, {})) {
        if (!doomed) continue;  // It went with an ancestor.
        std::erase(doomed->siblings(), doomed);
        free(*doomed);
    }
}

void Scene::finishTree(Object& object) {
    for (std::size_t i = 0; i < object.parts.size(); ++i) object.parts[i].component->finish();
    for (const auto& child : std::vector(object.below)) finishTree(*child);
}

void Scene::removeEverything() {
    while (!topObjects.empty()) {
        for (const auto& top : topObjects) top->remove();
        carryOutRemovals();
    }
    for (const auto& [name, original] : std::exchange(originals, {})) {
        if (original) free(*original);
    }
}

}  // namespace korvane

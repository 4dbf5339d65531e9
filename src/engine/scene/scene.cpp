// Finding, making and loading objects. What happens to them afterwards is in life_cycle.cpp.
#include "engine/scene/scene.h"

#include <stdexcept>

#include "engine/content/content_store.h"
#include "engine/content/loader.h"
#include "engine/content/plan.h"

namespace korvane {
namespace {

// An empty group gives an empty reference, since the null converts to one.
Ref<Object> firstOf(std::span<Object* const> group) {
    return group.empty() ? nullptr : Ref<Object>(*group.front());
}

std::vector<Ref<Object>> allOf(std::span<Object* const> group) {
    std::vector<Ref<Object>> all;
    all.reserve(group.size());
    for (Object* object : group) all.emplace_back(*object);
    return all;
}

}  // namespace

Scene::Scene(Application& app) : application(app), timersAndRoutines(app.clock()) {}

Scene::~Scene() = default;

Ref<Object> Scene::find(std::string_view name) const {
    return firstOf(names[name]);
}

std::vector<Ref<Object>> Scene::findAll(std::string_view name) const {
    return allOf(names[name]);
}

Ref<Object> Scene::findByTag(std::string_view tag) const {
    return firstOf(tags[tag]);
}

std::vector<Ref<Object>> Scene::findAllByTag(std::string_view tag) const {
    return allOf(tags[tag]);
}

void Scene::load(std::string_view name) {
    requested = name;
}

void Scene::load(int buildIndex) {
    load(application.content().sceneAt(buildIndex));
}

void Scene::keepAcrossLoads(Object& object) {
    // Loading looks at `survivesLoads` on roots alone, so the mark would do nothing for an object
    // that stayed below another.
    if (object.above) object.setParent(nullptr);
    object.survivesLoads = true;
}

void Scene::loadRequestedScene() {
    if (!requested) return;
    // Taking the request out first means that a name that fails to build is not tried again next
    // frame, and that a handler run below can ask for another scene without losing its request.
    const std::string name = *std::exchange(requested, std::nullopt);
    const Plan& plan = application.content().scenePlan(name);
    // Built before anything is removed, so that a mistake in the content leaves the old scene whole.
    Object& holder = build(plan);

    // The new objects still hang below `holder` and not in `topObjects`, so this loop meets none
    // of them.
    for (const auto& top : topObjects) {
        if (!top->survivesLoads) top->remove();
    }
    carryOutRemovals();

    sceneName = name;
    sceneIndex = plan.buildIndex;
    std::vector<Ref<Component>> affected;
    // The plan's topmost object only holds the scene's real roots. Its list is emptied by the
    // exchange because `free` goes through `below`, and would otherwise destroy the roots along
    // with the holder.
    for (const auto& top : std::exchange(holder.below, {})) {
        top->above = nullptr;
        topObjects.push_back(top);
        markShown(*top, affected);
    }
    free(holder);
    // Runs after every new root is in `topObjects` and marked, with the components gathered from
    // all of them.
    applyShown(affected);
    tellAll([this](Component& component) { component.onSceneLoaded(sceneIndex); });
}

TemplateRef Scene::templateNamed(std::string_view name) {
    return application.content().hasTemplate(name) ? TemplateRef(*this, name) : TemplateRef();
}

Object& Scene::create(const TemplateRef& source, const Placement& placement) {
    if (!source) throw std::logic_error("there is no template to copy");
    Object& copy = build(application.content().templatePlan(source.name()));
    copy.label += copySuffix;
    enter(copy, placement.parent);
    if (placement.position) copy.setPosition(*placement.position);
    if (placement.rotation) copy.setRotation(*placement.rotation);
    if (placement.prepare) placement.prepare(copy);
    updateShown(copy);
    return copy;
}

Object& Scene::create(const TemplateRef& source, Vec3 position, Quat rotation) {
    return create(source, {.position = position, .rotation = rotation});
}

Object& Scene::createEmpty(std::string name, Ref<Object> parent) {
    Object& object = allocate(std::move(name), nullptr);
    enter(object, parent);
    updateShown(object);
    return object;
}

// Ids count up from 1 and are not reused, so a lower id means an older object. `objects` owns the
// result, and the reference stays good until `free` erases it.
Object& Scene::allocate(std::string name, Object* parent) {
    const std::uint64_t id = nextId++;
    Object& object = *objects.emplace(id, std::unique_ptr<Object>(new Object(*this))).first->second;
    object.serial = id;
    object.life = lifetimes.begin();
    object.label = std::move(name);
    object.above = parent;
    // Must come after `life` is set, because the new reference copies the object's lifetime and
    // would be dead from the start without it.
    if (parent) parent->below.emplace_back(object);
    return object;
}

Object& Scene::build(const Plan& plan) {
    std::vector<Object*> made;
    made.reserve(plan.objects.size());
    for (const ObjectPlan& planned : plan.objects) {
        // `parent` is an index into the objects made so far, so a plan has to list parents before
        // their children. With parents 0, 0, 0, 1, the first object is the top whatever its index
        // says, the next two go below it, and the fourth goes below the second.
        Object& object = allocate(planned.name, made.empty() ? nullptr : made[planned.parent]);
        object.tagName = planned.tag;
        object.layerNumber = planned.layer;
        object.switchedOn = !planned.hidden;
        object.local = {planned.position, planned.rotation, planned.scale};
        for (const ComponentPlan& component : planned.components) {
            object.attach(*component.type).switchedOn = component.enabled;
        }
        made.push_back(&object);
    }
    try {
        // Fields wait until all objects and components of the plan exist, as the loader is given
        // the complete list.
        Loader(application, plan, made).loadFields();
    } catch (const ContentError&) {
        // Freeing the first object takes the rest with it, since all others were linked below it,
        // directly or through their parents.
        free(*made.front());
        throw;
    }
    return *made.front();
}

const Object& Scene::originalOf(const std::string& templateName) {
    Ref<Object>& original = originals[templateName];
    // A name seen for the first time gets an empty reference, which tests false and leads to the
    // build. Later calls reuse that object. It is never passed to `enter`, which keeps it out of
    // the scene.
    if (!original) original = build(application.content().templatePlan(templateName));
    return *original;
}

void Scene::enter(Object& object, Ref<Object> parent) {
    // An empty or dead parent gives null here, so the object then has nothing above it.
    object.above = parent.pointer();
    object.siblings().emplace_back(object);
    object.markPoseStale();
}

// Ends lifetimes from the leaves up, each before its object is destroyed, so that references
// already test dead when destructors run. It does not take the object out of its parent's or the
// scene's list: that is up to the caller.
void Scene::free(Object& object) {
    for (const auto& child : object.below) free(*child);
    for (const auto& part : object.parts) lifetimes.end(part.life);
    lifetimes.end(object.life);
    objects.erase(object.id());
}

const Object& TemplateRef::original() const {
    if (!scene) throwDeadReference();
    return scene->originalOf(templateName);
}

}  // namespace korvane

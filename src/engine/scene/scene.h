#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/text.h"
#include "engine/scene/component.h"
#include "engine/scene/object_index.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/template_ref.h"

namespace korvane {

struct Plan;

/// How a copy of a template enters the scene. What is left out stays as the template has it, relative to the parent.
struct Placement {
    Ref<Object> parent;
    std::optional<Vec3> position;
    std::optional<Quat> rotation;
    /// Runs on the placed copy before any of its components is created.
    std::function<void(Object&)> prepare;
};

/// All objects of an application, and their components' life cycle.
class Scene {
public:
    /// Ends the name of every copy of a template.
    static constexpr std::string_view copySuffix = "(Clone)";

    explicit Scene(Application& app);
    ~Scene();

    Application& app() const { return application; }
    const std::string& name() const { return sceneName; }
    /// -1 for a scene that has none.
    int buildIndex() const { return sceneIndex; }

    /// Replaces the scene at the start of the next frame. The last request of a frame wins.
    void load(std::string_view name);
    void load(int buildIndex);
    bool loading() const { return requested.has_value(); }
    /// Makes `object` a root that stays when scenes are loaded.
    void keepAcrossLoads(Object& object);

    // Lookups see shown objects only, and give the oldest where several match.

    Ref<Object> find(std::string_view name) const;
    std::vector<Ref<Object>> findAll(std::string_view name) const;
    Ref<Object> findByTag(std::string_view tag) const;
    std::vector<Ref<Object>> findAllByTag(std::string_view tag) const;
    template <class T>
    Ref<T> find(std::string_view name) const {
        return firstWith<T>(names[name]);
    }
    template <class T>
    Ref<T> findByTag(std::string_view tag) const {
        return firstWith<T>(tags[tag]);
    }
    /// Walks the whole scene: not for every frame.
    template <class T>
    std::vector<Ref<T>> findAllByType() const {
        std::vector<Ref<T>> found;
        for (const auto& top : topObjects) {
            if (!top->shown()) continue;
            const auto more = top->getAllInChildren<T>();
            found.insert(found.end(), more.begin(), more.end());
        }
        return found;
    }
    /// Hidden ones too.
    const std::vector<Ref<Object>>& roots() const { return topObjects; }

    /// Empty when the content has no such template.
    TemplateRef templateNamed(std::string_view name);
    /// The copy's components have had `onCreate` and `onEnable` when this returns.
    Object& create(const TemplateRef& source, const Placement& placement = {});
    Object& create(const TemplateRef& source, Vec3 position, Quat rotation = glm::identity<Quat>());
    /// An object with no components, at its parent's origin.
    Object& createEmpty(std::string name, Ref<Object> parent = nullptr);

    /// For systems that walk the tree: changes whenever anything is shown, hidden, made or removed.
    std::uint64_t shownVersion() const { return showings; }
    /// Changes whenever an object gets another parent or another place among its siblings.
    std::uint64_t treeVersion() const { return rearrangements; }
    /// Changes whenever an object is put on another layer.
    std::uint64_t layersVersion() const { return relayerings; }

private:
    friend class Application;
    friend class Component;
    friend class Object;
    friend class TemplateRef;

    struct DelayedRemoval {
        Ref<Object> object;
        double due;
    };

    template <class T>
    static Ref<T> firstWith(std::span<Object* const> candidates) {
        for (const Object* candidate : candidates) {
            if (const Ref<T> found = candidate->get<T>()) return found;
        }
        return nullptr;
    }

    Object& allocate(std::string name, Object* parent);
    /// Makes the plan's objects, linked to each other but not yet to the scene, and returns the topmost.
    Object& build(const Plan& plan);
    const Object& originalOf(const std::string& templateName);
    void enter(Object& object, Ref<Object> parent);
    void free(Object& object);

    Scheduler& scheduler() { return timersAndRoutines; }
    void updateShown(Object& object);
    void markShown(Object& object, std::vector<Ref<Component>>& affected);
    static void applyShown(const std::vector<Ref<Component>>& affected);
    void loadRequestedScene();
    void startNewComponents();
    void runPhase(Phase phase);
    void tellAll(const std::function<void(Component&)>& tell);
    void carryOutRemovals();
    void finishTree(Object& object);
    void removeEverything();

    Application& application;
    std::string sceneName;
    int sceneIndex = -1;
    std::optional<std::string> requested;

    Lifetimes lifetimes;
    std::uint64_t nextId = 1;
    std::uint64_t showings = 0;
    std::uint64_t rearrangements = 0;
    std::uint64_t relayerings = 0;
    std::unordered_map<std::uint64_t, std::unique_ptr<Object>> objects;
    std::vector<Ref<Object>> topObjects;
    TextMap<Ref<Object>> originals;
    ObjectIndex names;
    ObjectIndex tags;

    std::vector<Ref<Component>> starting;
    std::array<std::vector<Ref<Component>>, 3> phases;
    Scheduler timersAndRoutines;

    std::vector<Ref<Object>> doomedObjects;
    std::vector<Ref<Component>> doomedComponents;
    std::vector<DelayedRemoval> delayedRemovals;
};

}  // namespace korvane

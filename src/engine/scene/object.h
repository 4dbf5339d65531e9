#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/type_info.h"
#include "engine/scene/value.h"

namespace korvane {

class Component;
class Scene;

/// What an object keeps when it gets a new parent.
enum class Keep { WorldPose, LocalPose };

/// A named place in the scene's tree. All behaviour comes from its components.
class Object {
public:
    static constexpr std::string_view noTag = "Untagged";

    ~Object();

    /// Grows with each object and component made, so sorting by it gives an order that repeats.
    std::uint64_t id() const { return serial; }
    Lifetime lifetime() const { return life; }
    Scene& scene() const { return world; }

    const std::string& name() const { return label; }
    void setName(std::string name);
    const std::string& tag() const { return tagName; }
    void setTag(std::string tag);
    int layer() const { return layerNumber; }
    void setLayer(int layer);
    void setLayerOfTree(int layer);

    /// True when neither it nor an ancestor is hidden. Only shown objects run, are drawn and are found.
    bool shown() const { return shownInScene; }
    /// Its own switch, whatever its ancestors' say.
    bool shownSelf() const { return switchedOn; }
    void setShown(bool shown);
    void show() { setShown(true); }
    void hide() { setShown(false); }

    /// Removes it with its descendants at the end of the frame. Until then it is there as before.
    void remove();
    void removeAfter(double seconds);
    bool beingRemoved() const { return doomed || (above && above->beingRemoved()); }

    // The tree.

    Ref<Object> parent() const { return above ? Ref<Object>(*above) : nullptr; }
    Object& root() { return above ? above->root() : *this; }
    /// Copy the list before a loop that adds, moves or reorders children.
    const std::vector<Ref<Object>>& children() const { return below; }
    int childCount() const { return static_cast<int>(below.size()); }
    /// Empty when there is none. These find hidden objects too.
    Ref<Object> child(int index) const;
    Ref<Object> child(std::string_view name) const;
    Ref<Object> descendant(std::string_view name) const;
    /// Becomes the last child of `parent`, or a root if that is empty.
    void setParent(Ref<Object> parent, Keep keep = Keep::WorldPose);
    int siblingIndex() const;
    /// An index past the end makes it the last.
    void setSiblingIndex(int index);

    // The pose, in the world unless it says local.

    Vec3 localPosition() const { return local.position; }
    Quat localRotation() const { return local.rotation; }
    Vec3 localScale() const { return local.scale; }
    void setLocalPosition(Vec3 position);
    void setLocalRotation(Quat rotation);
    void setLocalScale(Vec3 scale);

    Vec3 position() const { return worldPose().position; }
    Quat rotation() const { return worldPose().rotation; }
    Vec3 scale() const { return worldPose().scale; }
    void setPosition(Vec3 position);
    void setRotation(Quat rotation);

    Vec3 right() const { return rotation() * axis::right; }
    Vec3 up() const { return rotation() * axis::up; }
    Vec3 forward() const { return rotation() * axis::forward; }
    Vec3 toWorld(Vec3 localPoint) const;
    Vec3 toLocal(Vec3 worldPoint) const;
    Mat4 matrix() const { return compose(position(), rotation(), scale()); }
    float distanceTo(const Object& other) const { return glm::distance(position(), other.position()); }
    void lookAt(Vec3 point);

    /// Changes whenever the world pose may have, so a system can tell that someone else moved the object.
    std::uint32_t poseVersion() const;
    /// Where to draw it: what moved in the last step is shown on its way there, by the clock's step fraction.
    Mat4 drawnMatrix() const;

    // Components. `T` may be a base class or an interface; the result is empty when there is none.

    /// Changes whenever a component is added or taken away, so a system may keep what it found among them.
    std::uint32_t partsVersion() const { return partsChanged; }

    template <class T>
    Ref<T> get() const {
        for (const auto& part : parts) {
            if (const Ref<T> found = as<T>(part)) return found;
        }
        return nullptr;
    }
    template <class T>
    Ref<T> getInParents() const {
        const Ref<T> own = get<T>();
        return own || !above ? own : above->getInParents<T>();
    }
    /// These two look at the object itself and then depth first, and pass over hidden children.
    template <class T>
    Ref<T> getInChildren() const {
        Ref<T> found = get<T>();
        for (auto child = below.begin(); !found && child != below.end(); ++child) {
            if ((*child)->switchedOn) found = (*child)->getInChildren<T>();
        }
        return found;
    }
    template <class T>
    std::vector<Ref<T>> getAllInChildren() const {
        std::vector<Ref<T>> found = getAll<T>();
        for (const auto& child : below) {
            if (!child->switchedOn) continue;
            const auto more = child->getAllInChildren<T>();
            found.insert(found.end(), more.begin(), more.end());
        }
        return found;
    }
    template <class T>
    std::vector<Ref<T>> getAll() const {
        std::vector<Ref<T>> found;
        for (const auto& part : parts) {
            if (const Ref<T> match = as<T>(part)) found.push_back(match);
        }
        return found;
    }

    /// Adds a component, which `prepare` may fill in before its `onCreate`.
    template <class T>
    T& add(const std::function<void(T&)>& prepare = {}) {
        auto& component = static_cast<T&>(attach(typeOf<T>()));
        if (prepare) prepare(component);
        awaken(component);
        return component;
    }
    template <class T>
    T& getOrAdd() {
        const Ref<T> found = get<T>();
        return found ? *found : add<T>();
    }

    // Calls by method name. They reach each component that describes the name with these parameters, or with none.

    /// Logs an error if nobody answers.
    template <class... Args>
    void send(std::string_view method, const Args&... arguments) {
        if (!deliver(method, pack(arguments...))) reportNoReceiver(method);
    }
    /// To this object and its shown descendants, whoever answers.
    template <class... Args>
    void broadcast(std::string_view method, const Args&... arguments) {
        deliverToTree(method, pack(arguments...));
    }
    /// Returns whether anybody answered.
    bool deliver(std::string_view method, Arguments arguments);

private:
    friend class Scene;

    struct Pose {
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1};

        Pose then(const Pose& inner) const;
    };

    struct Part {
        std::unique_ptr<Component> component;
        Lifetime life;
    };

    explicit Object(Scene& scene);

    template <class T, class P>
    static Ref<T> as(const P& part) {
        if constexpr (std::is_final_v<T>) {
            // By the type's own key: comparing `type_info`s compares their names when they differ.
            auto& component = *part.component;
            return component.info->key == &typeKey<T> ? Ref<T>(static_cast<T&>(component), part.life) : nullptr;
        } else {
            auto& component = *part.component;
            const std::optional<std::ptrdiff_t> shift = shiftTo<T>(component);
            if (!shift) return nullptr;
            auto* found = reinterpret_cast<T*>(reinterpret_cast<char*>(&component) + *shift);
            return Ref<T>(*found, part.life);
        }
    }
    /// How far a `T` lies from the start of a component of that type, if it is one at all. Each type is cast once in
    /// each thread, as a cast compares the names of types; the answer is the same for every component of a type.
    template <class T, class C>
    static std::optional<std::ptrdiff_t> shiftTo(C& component) {
        struct Known {
            const void* key;
            std::optional<std::ptrdiff_t> shift;
        };
        thread_local std::vector<Known> known;
        const void* key = component.info->key;
        for (const Known& type : known) {
            if (type.key == key) return type.shift;
        }
        std::optional<std::ptrdiff_t> shift;
        if (T* found = dynamic_cast<T*>(&component)) {
            shift = reinterpret_cast<char*>(found) - reinterpret_cast<char*>(&component);
        }
        known.push_back({key, shift});
        return shift;
    }
    template <class... Args>
    static std::array<Value, sizeof...(Args)> pack(const Args&... arguments) {
        return {Value(arguments)...};
    }

    Component& attach(const TypeInfo& type);
    void awaken(Component& component);
    void deliverToTree(std::string_view method, Arguments arguments);
    void reportNoReceiver(std::string_view method) const;
    std::vector<Ref<Object>>& siblings() const;

    const Pose& worldPose() const {
        if (poseStale) refreshPose();
        return global;
    }
    void refreshPose() const;
    void prepareToMove();
    void markPoseStale();
    Pose drawnPose() const;

    Scene& world;
    Lifetime life;
    std::uint64_t serial = 0;
    std::string label;
    std::string tagName{noTag};
    int layerNumber = 0;
    bool switchedOn = true;
    bool shownInScene = false;
    bool doomed = false;
    bool survivesLoads = false;

    Object* above = nullptr;
    std::vector<Ref<Object>> below;
    std::vector<Part> parts;
    std::uint32_t partsChanged = 0;

    Pose local;
    Pose beforeStep;                ///< The local pose before step number `movedInStep`.
    std::uint64_t movedInStep = 0;  ///< 0 when it was last placed outside a step.
    mutable Pose global;
    mutable std::uint32_t version = 0;
    mutable bool poseStale = true;    ///< Then so is every descendant's.
    mutable bool freshBelow = false;  ///< Unless this is set, so is every descendant's.
};

}  // namespace korvane

#pragma once

#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <type_traits>
#include <vector>

#include "base/log.h"
#include "base/random.h"
#include "engine/scene/clock.h"
#include "engine/scene/ref.h"
#include "engine/scene/service.h"
#include "engine/scene/type_info.h"

namespace korvane {

class ContentStore;
class Scene;

/// One whole client: its scene, time, random numbers, log and services. Nothing is shared with another application
/// but the content, on the terms that `ContentStore` states.
class Application {
public:
    Application(std::shared_ptr<ContentStore> content, Log log, std::uint64_t seed);
    ~Application();

    /// Lets `seconds` of real time pass. Throws `ContentError` if a scene that was asked for does not load.
    void runFrame(double seconds);
    void notifyPause(bool paused);
    void notifyFocus(bool focused);
    /// Tells the components and then the services, once. Whoever runs the frames stops afterwards.
    void quit();
    bool hasQuit() const { return quitting; }
    /// Whether any service waits for an answer from outside.
    bool busy() const;

    Scene& scene() const { return *world; }
    ContentStore& content() const { return *store; }
    Clock& clock() { return time; }
    Random& rng() { return numbers; }
    const Log& log() const { return journal; }

    /// Runs `task` on the main thread at the start of a later frame. Any thread may call this.
    void post(std::function<void()> task);

    template <class T>
    T& service() {
        if (T* found = findService<T>()) return *found;
        if constexpr (std::is_constructible_v<T, Application&>) {
            return install<T>(std::make_unique<T>(*this));
        } else if constexpr (std::is_default_constructible_v<T>) {
            return install<T>(std::make_unique<T>());
        } else {
            throwMissingService(typeName<T>());
        }
    }

    /// Null if nothing has needed or installed one yet.
    template <class T>
    T* findService() const {
        return static_cast<T*>(lookUp(&serviceKey<T>));
    }

    /// Makes `service` the application's `T`, which may be an interface of it.
    template <class T>
    T& install(std::unique_ptr<T> service) {
        return static_cast<T&>(adopt(&serviceKey<T>, std::move(service)));
    }

    /// Where a component that is one of a kind keeps its `Instance`.
    template <class T>
    Ref<T>& singleton() {
        return service<Singleton<T>>().instance;
    }

private:
    template <class T>
    static constexpr char serviceKey = 0;

    template <class T>
    struct Singleton final : Service {
        Ref<T> instance;
    };

    struct Installed {
        const void* key;
        std::unique_ptr<Service> service;
    };

    Service* lookUp(const void* key) const;
    Service& adopt(const void* key, std::unique_ptr<Service> service);
    [[noreturn]] static void throwMissingService(std::string_view name);
    void runServices(void (Service::*phase)());
    void runPosted();
    void runSteps();

    std::shared_ptr<ContentStore> store;
    Log journal;
    Random numbers;
    Clock time;
    std::mutex postedLock;
    std::vector<std::function<void()>> posted;
    std::unique_ptr<Scene> world;
    std::vector<Installed> services;  ///< In the order of their making.
    std::list<Service*> runOrder;     ///< A list, because a service may be made while the others run.
    bool quitting = false;
};

}  // namespace korvane

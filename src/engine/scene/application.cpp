/*
 * Runs one client frame by frame and owns the services that its parts share. A frame advances the
 * clock, loads and starts what was asked for, runs posted tasks, then the fixed steps, the frame
 * phases and at last the removals, with service calls in between. Services are kept twice: by key
 * in the order of making, for lookup and teardown, and by `order()` for running.
 */
#include "engine/scene/application.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/component.h"
#include "engine/scene/scene.h"

namespace korvane {
namespace {

template <class Task>
void logFailureOf(const Log& log, Task&& task) {
    // Keeps one failing task or service from stopping those after it.
    try {
        task();
    } catch (const std::exception& failure) {
        log.error("{}", failure.what());
    }
}

}  // namespace

Application::Application(std::shared_ptr<ContentStore> content, Log log, std::uint64_t seed)
    : store(std::move(content)), journal(std::move(log)), numbers(seed), world(std::make_unique<Scene>(*this)) {}

Application::~Application() {
    // Components need the services to their last breath, and a service may need those that were made before it.
    world->removeEverything();
    // These are bare pointers, so they go before the services they point to.
    runOrder.clear();
    while (!services.empty()) {
        // Taken off the list before it is destroyed, so its destructor can still look up older
        // services but no longer finds itself.
        const Installed last = std::move(services.back());
        services.pop_back();
    }
}

void Application::runFrame(double seconds) {
    time.beginFrame(seconds);
    world->loadRequestedScene();
    world->startNewComponents();
    runPosted();
    runServices(&Service::beginFrame);
    runSteps();
    world->runPhase(Phase::Frame);
    world->scheduler().run();
    runServices(&Service::afterFrame);
    world->runPhase(Phase::LateFrame);
    world->carryOutRemovals();
    runServices(&Service::endFrame);
}

void Application::runSteps() {
    // If the clock goes from 0 to 0.05, this runs the steps for 0.02 and 0.04 and leaves 0.01 for
    // later frames.
    while (time.stepDue()) {
        ++time.stepCount;
        time.stepping = true;
        world->runPhase(Phase::Step);
        runServices(&Service::step);
        time.stepping = false;
        // A slow frame must not let the dead fight on through its further steps.
        if (time.stepDue()) world->carryOutRemovals();
    }
}

void Application::notifyPause(bool paused) {
    world->tellAll([paused](Component& component) { component.onPause(paused); });
}

void Application::notifyFocus(bool focused) {
    world->tellAll([focused](Component& component) { component.onFocus(focused); });
}

void Application::quit() {
    // Set before anyone is told, so a `quit` from within `onQuit` returns at once.
    if (std::exchange(quitting, true)) return;
    world->tellAll([](Component& component) { component.onQuit(); });
    runServices(&Service::quit);
}

bool Application::busy() const {
    return std::ranges::any_of(runOrder, &Service::busy);
}

void Application::post(std::function<void()> task) {
    const std::scoped_lock lock(postedLock);
    posted.push_back(std::move(task));
}

void Application::runPosted() {
    std::vector<std::function<void()>> tasks;
    {
        // Only the swap holds the lock. A task may therefore post another without a deadlock, and
        // that one waits for the next frame.
        const std::scoped_lock lock(postedLock);
        tasks.swap(posted);
    }
    for (const auto& task : tasks) logFailureOf(journal, task);
}

void Application::runServices(void (Service::*phase)()) {
    for (Service* service : runOrder) logFailureOf(journal, [&] { (service->*phase)(); });
}

Service* Application::lookUp(const void* key) const {
    const auto found = std::ranges::find(services, key, &Installed::key);
    return found == services.end() ? nullptr : found->service.get();
}

Service& Application::adopt(const void* key, std::unique_ptr<Service> service) {
    if (lookUp(key)) throw std::logic_error("a service was installed twice");
    Service& adopted = *service;
    // `upper_bound` places it behind those of equal order, so ties run in the order of
    // installation.
    runOrder.insert(std::ranges::upper_bound(runOrder, adopted.order(), {}, &Service::order), &adopted);
    services.push_back({key, std::move(service)});
    return adopted;
}

void Application::throwMissingService(std::string_view name) {
    throw std::logic_error(fmt::format("the service {} is not installed", name));
}

}  // namespace korvane

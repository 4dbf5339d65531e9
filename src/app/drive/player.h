#pragma once

#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/files.h"
#include "engine/scene/scene.h"
#include "platform/platform.h"
#include "server/relay/simulated_network.h"

namespace korvane {

class FrameDrawer;
class Harness;

class DriveError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// One client of a harness, and the hands that play it. Time passes for all clients while it acts.
/// An object is named by its name, or as "a/b" for a `b` somewhere below an `a`.
class Player {
public:
    struct Options {
        std::string id;
        std::string scene;
        std::uint64_t seed;
        PlatformOptions platform;
        bool showLog;
    };

    Player(Harness& harness, std::shared_ptr<ContentStore> content, const Options& options);
    ~Player();

    Application& app() const { return *application; }
    Scene& scene() const { return application->scene(); }
    template <class T>
    T& service() const {
        return application->service<T>();
    }

    bool shown(std::string_view name) const { return !allNamed(name).empty(); }
    Object& object(std::string_view name) const;
    /// The component on the first shown object of that name that has one.
    template <class T>
    T& get(std::string_view name) const {
        for (const auto& candidate : allNamed(name)) {
            if (const auto found = candidate->get<T>()) return *found;
        }
        throw DriveError(fmt::format("no shown '{}' has a {}", name, typeName<T>()));
    }
    /// Of the label on that object, or of the first below it.
    std::string text(std::string_view name) const;
    /// A described field of the first such component, on the named object or anywhere.
    std::string field(std::string_view component, std::string_view field, std::string_view name = {}) const;
    std::vector<std::string> tappable() const;

    void untilScene(std::string_view name);
    void untilShown(std::string_view name);

    /// Where a finger reaches that object. Fails if it is hidden, covered or off the screen.
    Vec2 reach(std::string_view name) const;
    void tap(std::string_view name);
    /// Replaces what the field holds.
    void type(std::string_view name, std::string_view text);
    /// Moves the pointer, down or up, for one frame.
    void point(Vec2 screenPoint, bool down);
    /// Comes to rest before it lets go, so nothing is flung.
    void drag(Vec2 from, Vec2 to);
    void key(std::string_view name, bool down);
    /// Holds the on-screen joystick there, each axis from -1 to 1.
    void stick(Vec2 deflection);

    FrameDrawer& drawer();
    void shot(const Path& file);

    /// Errors in the log that contain `part` are let pass from now on.
    void expectError(std::string part);
    bool logged(std::string_view part) const;
    /// Throws the first error that was logged and not expected.
    void checkLog();

    Harness& harness;
    const std::string id;
    server::SimulatedNetwork::Line* line = nullptr;  ///< To the harness's own relay: set delay and loss here.

private:
    std::vector<Ref<Object>> allNamed(std::string_view name) const;
    void record(Log::Level level, std::string_view text);

    mutable std::mutex logLock;
    std::vector<std::string> lines;
    std::vector<std::string> errors;
    std::vector<std::string> expected;
    std::unique_ptr<Application> application;
    std::unique_ptr<FrameDrawer> frameDrawer;
};

}  // namespace korvane

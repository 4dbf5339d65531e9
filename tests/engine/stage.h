#pragma once

#include <gmock/gmock.h>

#include "engine/components.h"
#include "engine/content/content_store.h"
#include "engine/scene/description.h"

namespace korvane {

/// An application on the shipped content, with the engine's components and a test's own `Extra` ones, playing scenes
/// that the test writes. An error in its log fails the test unless `takeErrors` claims it.
template <class... Extra>
class Stage {
public:
    explicit Stage(std::uint64_t seed = 1) : app(makeContent(), Log("test", listener()), seed) {}
    ~Stage() { EXPECT_THAT(errors, testing::IsEmpty()); }

    void define(std::string_view templates) {
        app.content().addDefinitions("templates", Data::parse(templates, "templates.yaml"));
    }

    /// Loads a scene with these root objects, which takes one frame.
    void play(std::string_view roots) {
        const Data children = Data::parse(roots, "scene.yaml");
        const std::string name = fmt::format("scene{}", ++scenes);
        const Data description = children.withEntries({{"children", children}});
        app.content().addDefinitions("scenes", children.withEntries({{name, description}}));
        scene().load(name);
        frames(1);
    }

    /// Each frame is one step long.
    void frames(int count) {
        for (int i = 0; i < count; ++i) app.runFrame(Clock::stepSeconds);
    }
    void wait(double seconds) { frames(static_cast<int>(std::lround(seconds / Clock::stepSeconds))); }

    Scene& scene() { return app.scene(); }
    Object& object(std::string_view name) { return *scene().find(name); }
    template <class T>
    T& get(std::string_view name) {
        return *object(name).template get<T>();
    }
    std::vector<std::string> takeErrors() { return std::exchange(errors, {}); }

private:
    static std::shared_ptr<ContentStore> makeContent() {
        ComponentTypes types;
        addEngineComponents(types);
        types.add<Extra...>();
        return std::make_shared<ContentStore>(contentFolder(), std::move(types));
    }
    Log::Listener listener() {
        return [this](Log::Level level, std::string_view line) {
            if (level == Log::Level::Error) errors.emplace_back(line);
        };
    }

    std::vector<std::string> errors;
    int scenes = 0;

public:
    Application app;
};

}  // namespace korvane

/*
 * Times one engine step with 50, 200 or 800 troops walking about a test field, without drawing.
 * Every troop carries a component that picks a new goal in the other half whenever it nears the
 * old one, so the crowd keeps crossing the field while the steps are measured.
 */
#include <benchmark/benchmark.h>

#include "engine/components.h"
#include "engine/navigation/field.h"
#include "engine/navigation/walker.h"
#include "engine/physics/contact_listener.h"
#include "engine/scene/description.h"

namespace korvane {
namespace {

/// Walks up and down the field, asking for its destination in every step as a troop does.
class Wanderer final : public Component, public ContactListener {
    void onCreate() override { chooseGoal(); }
    void onStep() override {
        if (glm::distance(object().position(), goal) < 5) chooseGoal();
        walker->goTo(goal);
    }
    // Gives the callback a body that the compiler has to keep.
    void onOverlapBegin(Collider& other) override { benchmark::DoNotOptimize(&other); }

    void chooseGoal() {
        walker = get<Walker>();
        // The sign sends the troop across the middle: from z -10 to somewhere in 8 to 42, from z
        // 10 to somewhere in -42 to -8.
        goal = {rng().between(-26, 26), 0, rng().between(8, 42) * (object().position().z < 0 ? 1.F : -1.F)};
    }

    Ref<Walker> walker;
    Vec3 goal{0};
};

void engine_step(benchmark::State& state) {
    ComponentTypes types;
    addEngineComponents(types);
    const auto content = std::make_shared<ContentStore>(contentFolder(), std::move(types));
    content->addDefinitions("templates", Data::parse(testField, "field.yaml"));
    Application app(content, Log("bench"), 1);

    Scene& scene = app.scene();
    scene.create(scene.templateNamed("test-field"));
    for (int i = 0; i < state.range(0); ++i) {
        const Vec3 position(app.rng().between(-26, 26), 0, app.rng().between(-42, 42));
        scene.create(scene.templateNamed("test-troop"), position).add<Wanderer>();
    }
    // Untimed, so that the crowd is already under way when measuring starts.
    for (int step = 0; step < 50; ++step) app.runFrame(Clock::stepSeconds);
    for ([[maybe_unused]] auto step : state) app.runFrame(Clock::stepSeconds);
}
BENCHMARK(engine_step)->Arg(50)->Arg(200)->Arg(800)->Iterations(500)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvane

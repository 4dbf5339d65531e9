#include <benchmark/benchmark.h>

#include "engine/render/gl.h"
#include "engine/scene/screen.h"
#include "engine/window/frame_drawer.h"
#include "support/battles.h"

namespace korvane {
namespace {

/// One troop each: a building hunter, a brawler and two shooters, one with a splash.
constexpr std::array<std::string_view, 4> army = {"cardOgre", "cardDwarf", "cardMusqueteer", "cardWitch"};

/// Somewhere on that side's half, in front of its towers.
Vec2 somewhereFor(Side side, Random& random) {
    return {random.between(-26, 26), random.between(4, 23) * (side == Side::Red ? 1.F : -1.F)};
}

/// So that the number of fighters stays what it is.
void makeAllImmortal(const Fighter& fighter) {
    for (const auto& health : fighter.player.scene().findAllByType<Vulnerable>()) health->hitPoints = 5e5F;
}

Fighter melee(Harness& harness, std::int64_t troops) {
    const Fighter fighter = Fighter::inTraining(harness);
    Random random(1);
    for (std::int64_t pair = 0; pair < troops / 2; ++pair) {
        fighter.spawn(army[pair % army.size()], somewhereFor(Side::Blue, random));
        fighter.spawnForTrainer(army[pair % army.size()], somewhereFor(Side::Red, random));
    }
    harness.frame();
    makeAllImmortal(fighter);
    harness.wait(1.5);
    return fighter;
}

void battle_step(benchmark::State& state) {
    Harness harness;
    const Fighter fighter = melee(harness, state.range());
    for ([[maybe_unused]] auto step : state) fighter.player.app().runFrame(Clock::stepSeconds);
    fighter.player.checkLog();
    state.counters["troops"] = static_cast<double>(fighter.units().size());
}
BENCHMARK(battle_step)->Arg(50)->Arg(200)->Arg(800)->Iterations(750)->Unit(benchmark::kMillisecond);

void battle_frame(benchmark::State& state) {
    Harness harness;
    Player& player = melee(harness, state.range()).player;
    player.drawer().takePicture();
    const gl::Target target(player.service<Screen>().size);
    target.bind();
    for ([[maybe_unused]] auto frame : state) {
        player.app().runFrame(1.0 / 30);
        player.drawer().draw();
        gl::finish();
    }
}
BENCHMARK(battle_frame)->Arg(100)->Iterations(300)->UseRealTime()->Unit(benchmark::kMillisecond);

/// What the line of the master, who also reports every shot that lands, carries in a second of game time.
void battle_traffic(benchmark::State& state) {
    Harness harness;
    Player& ana = signUp(harness, "Ana");
    const auto [red, blue] = Duel::between(ana, signUp(harness, "Bob"));
    Random random(1);
    for (std::int64_t pair = 0; pair < state.range() / 2; ++pair) {
        red.spawn(army[pair % army.size()], somewhereFor(Side::Red, random));
        blue.spawn(army[pair % army.size()], somewhereFor(Side::Blue, random));
    }
    harness.wait(0.5);
    makeAllImmortal(red);
    makeAllImmortal(blue);

    ana.line->bytesSent = ana.line->bytesReceived = 0;
    for ([[maybe_unused]] auto second : state) harness.wait(1);
    state.counters["sent_B/s"] = {static_cast<double>(ana.line->bytesSent), benchmark::Counter::kAvgIterations};
    state.counters["received_B/s"] = {static_cast<double>(ana.line->bytesReceived), benchmark::Counter::kAvgIterations};
}
BENCHMARK(battle_traffic)->Arg(60)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvane

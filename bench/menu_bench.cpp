#include <benchmark/benchmark.h>

#include "engine/window/frame_drawer.h"
#include "support/players.h"

namespace korvane {
namespace {

/// One frame at 540 by 960, with its pixels read back so that all drawing is counted. Aim: 16 ms in software.
void MenuDraws(benchmark::State& state, std::vector<std::string_view> taps) {
    Harness harness;
    Player& player = signUp(harness, "Alice");
    for (const std::string_view name : taps) {
        player.tap(name);
        harness.wait(1);
    }
    player.drawer().takePicture();
    for ([[maybe_unused]] auto round : state) {
        harness.frame();
        benchmark::DoNotOptimize(player.drawer().takePicture());
    }
}
BENCHMARK_CAPTURE(MenuDraws, shop, {"nav_shop"})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(MenuDraws, cards, {"nav_cards"})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(MenuDraws, cardInfo, {"nav_cards", "deckCard2"})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(MenuDraws, battle, {"nav_battle"})->Unit(benchmark::kMillisecond)->UseRealTime();

/// From asking for the scene to its first picture after the login, once it has been there before. Aim: 300 ms.
void MenuLoads(benchmark::State& state) {
    Harness harness;
    Player& player = signUp(harness, "Alice");
    player.drawer().takePicture();
    for ([[maybe_unused]] auto round : state) {
        player.scene().load(scenes::menu);
        benchmark::DoNotOptimize(untilLoggedIn(player).drawer().takePicture());
    }
}
BENCHMARK(MenuLoads)->Unit(benchmark::kMillisecond)->UseRealTime();

/// A frame in which nothing happens, without drawing.
void MenuIdles(benchmark::State& state) {
    Harness harness;
    signUp(harness, "Alice");
    for ([[maybe_unused]] auto round : state) harness.frame();
}
BENCHMARK(MenuIdles)->Unit(benchmark::kMicrosecond)->Iterations(20'000);

}  // namespace
}  // namespace korvane

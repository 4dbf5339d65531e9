/*
 * Times whole frames of the adventure scene, update and drawing together, with the hero at z 0, 66
 * and 140. Loading, settling and a first picture stay outside the timed loop.
 */
#include <benchmark/benchmark.h>

#include "app/drive/harness.h"
#include "engine/physics/body.h"
#include "engine/render/gl.h"
#include "engine/scene/screen.h"
#include "engine/window/frame_drawer.h"

namespace korvane {
namespace {

/// One whole frame at 960 by 540, with the hero that far along the island.
void adventure_frame(benchmark::State& state) {
    Harness harness;
    Player& player = harness.player("ana", "_Adventure1");
    player.get<Body>("hero").jumpTo({0, 13, static_cast<float>(state.range())});
    harness.wait(2);
    player.drawer().takePicture();
    const gl::Target target(player.service<Screen>().size);
    target.bind();
    for ([[maybe_unused]] auto frame : state) {
        player.app().runFrame(1.0 / 30);
        player.drawer().draw();
        // Waits for the drawing to complete, so that its cost falls into this frame's time.
        gl::finish();
    }
}
BENCHMARK(adventure_frame)->Arg(0)->Arg(66)->Arg(140)->Iterations(100)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvane

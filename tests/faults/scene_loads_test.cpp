#include <dlfcn.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include "battle/trainer.h"
#include "rules/trophies.h"
#include "support/battles.h"

namespace korvane {
namespace {

/// What all threads have allocated and not freed. Unlike the size of the process, it leaves out what an allocator holds
/// back, as the sanitizer's does with freed blocks.
std::ptrdiff_t bytesInUse() {
    if (void* sanitizerCount = ::dlsym(RTLD_DEFAULT, "__sanitizer_get_current_allocated_bytes")) {
        return static_cast<std::ptrdiff_t>(reinterpret_cast<std::size_t (*)()>(sanitizerCount)());
    }
    const auto heap = ::mallinfo2();
    return static_cast<std::ptrdiff_t>(heap.uordblks + heap.hblkhd);
}

constexpr int loadsInTour = 8;

/// From the menu through every kind of scene and back. Each is left while it is busy.
void tour(Player& player) {
    Harness& harness = player.harness;
    const Fighter fighter = train(player);
    // Content is read on first use and kept, so each new card that the trainer drew would look like a leak.
    player.get<Trainer>(names::trainer).setEnabled(false);
    fighter.spawn("cardArchers", {16, 20});
    fighter.spawn("cardFireBall", {0, 37});
    harness.wait(1);
    managerOf(player).OnLeftRoom();
    untilLoggedIn(player);

    player.scene().load(rules::arenaScene(1));
    harness.wait(1);
    logInAgain(player);

    player.tap("btn_adventure");
    player.untilScene(scenes::adventure);
    harness.wait(1);
    managerOf(player).leaveAdventure();
    untilLoggedIn(player);
}

TEST(SceneLoads, LeaveMemoryFlat) {
    constexpr int warmUpTours = 2;
    constexpr std::ptrdiff_t noise = 64 * 1024;
    Harness harness;
    Player& ana = signUp(harness, "Ana");
    for (int round = 0; round < warmUpTours; ++round) tour(ana);

    const std::ptrdiff_t before = bytesInUse();
    ASSERT_GT(before, noise) << "the allocator does not say what is in use";
    for (int round = 0; round < rounds(); ++round) tour(ana);

    const std::ptrdiff_t growth = bytesInUse() - before;
    const int loads = rounds() * loadsInTour;
    fmt::print("{} bytes in use, and {:+} after {} scene loads\n", before, growth, loads);
    EXPECT_LT(growth, noise);
}

}  // namespace
}  // namespace korvane

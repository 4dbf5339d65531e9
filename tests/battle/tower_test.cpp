/*
 * Measures what towers do in a training battle, mostly by standing trainer's units in front of
 * them and reading how many hit points these lose in a stretch of game time. The units are halted
 * and given far more hit points than a test can take away, so the loss depends on the towers
 * alone. The remaining tests fire a shot or deal damage by hand and check the state a frame later.
 */
#include <gtest/gtest.h>

#include "engine/navigation/walker.h"
#include "support/battles.h"
#include "units/projectile.h"

namespace korvane {
namespace {

class Towers : public testing::Test {
protected:
    static constexpr float plenty = 100000;

    /// The first unit of one of the trainer's cards. It stands still, and outlives the test.
    Vulnerable& dummy(std::string_view key, Vec2 place) {
        Object& unit = *fighter.spawnForTrainer(key, place).child(0);
        // A frame runs before the changes, so nothing that the unit does in its first frame can
        // undo them.
        harness.frame();
        if (const auto walker = unit.get<Walker>()) walker->speed = 0;
        unit.get<Vulnerable>()->hitPoints = plenty;
        return *unit.get<Vulnerable>();
    }
    float damageWithin(double seconds, const Vulnerable& victim) {
        const float before = victim.hitPoints;
        harness.wait(seconds);
        return before - victim.hitPoints;
    }

    Harness harness;
    Fighter fighter = Fighter::inTraining(harness);
};

TEST_F(Towers, ASideTowerCoversItsOwnBridgeAndSparesBuildings) {
    const Vulnerable& building = dummy("cardManaWell", {-16, -12});
    const Vulnerable& beyond = dummy("cardOgre", {16, 4});
    harness.wait(3);
    EXPECT_EQ(beyond.hitPoints, plenty);
    // One tower shot takes 50, so a smaller loss rules out even a single hit.
    EXPECT_GT(building.hitPoints, plenty - 50) << "it only decays";

    EXPECT_GT(damageWithin(3, dummy("cardOgre", {16, -1})), 0);
}

TEST_F(Towers, TheKingSleepsUntilATowerOfItsSideFalls) {
    // Silences the side tower in the ogre's lane, so that later damage can only come from the
    // king. The tower that falls below stands in the other lane.
    fighter.tower("tower_r_b").at = false;
    const Vulnerable& ogre = dummy("cardOgre", {-14, -18});
    EXPECT_EQ(damageWithin(3, ogre), 0);

    fell(fighter.tower("tower_l_b"));
    EXPECT_TRUE(fighter.player.shown("tower_l_b/rubble"));
    EXPECT_GT(damageWithin(3, ogre), 0);
}

TEST_F(Towers, RageAndFreezeChangeTheCadenceOnceAndForTheirTime) {
    constexpr float seconds = 16;
    constexpr float oneShot = 50;
    const Vulnerable& ogre = dummy("cardOgre", {16, -8});
    Object& tower = fighter.tower("tower_l_b").object();
    harness.wait(2);
    const float usual = damageWithin(seconds, ogre);

    // Sent twice but counted once: the damage expected is usual / 0.74, about 1.35 times as much,
    // and not usual / 0.74 / 0.74.
    for (int i = 0; i < 2; ++i) tower.send("gainRageCR", StatusEffect{seconds, TintColor::Rage, 0.74F}.args());
    EXPECT_NEAR(damageWithin(seconds, ogre), usual / 0.74F, 1.5F * oneShot);
    // Each effect lasts as long as one measurement, so rage is over when the freeze begins, and
    // the last measurement is back to usual. The 0.1 is not the cadence itself: the damage falls
    // to usual / 1.35, not to a tenth.
    tower.send("gainFreezeCR", StatusEffect{seconds, TintColor::Freeze, 0.1F}.args());
    EXPECT_NEAR(damageWithin(seconds, ogre), usual / 1.35F, 1.5F * oneShot);
    EXPECT_NEAR(damageWithin(seconds, ogre), usual, oneShot);
}

TEST_F(Towers, ASplashHurtsEachEnemyOnceEvenInALongFrame) {
    const Vulnerable& neighbour = dummy("cardOgre", {10, 25});
    const Vulnerable& distant = dummy("cardOgre", {-8, 25});
    towerL& tower = fighter.tower("tower_l_r");
    const float before = tower.hitPoints;

    // The tower is given for both objects, so the shot has no way to travel and lands within the
    // one long frame. Area and range are set before that frame runs.
    towerAttack& shot = towerAttack::fire(fighter.player.scene().templateNamed("tower-arrow"), tower.object(),
                                          tower.object(), 7, layersOf(Side::Blue));
    shot.isArea = true;
    shot.searchRange = 7;
    fighter.player.app().runFrame(0.1);

    EXPECT_EQ(tower.hitPoints, before - 7);
    EXPECT_EQ(neighbour.hitPoints, plenty - 7);
    EXPECT_EQ(distant.hitPoints, plenty);
    EXPECT_FALSE(fighter.player.scene().findByTag("projectile"));
}

TEST_F(Towers, AHolderGoesWithItsLastUnitsEvenInOneFrame) {
    const Ref<Object> holder = fighter.spawn("cardLepperchaun", {0, -12});
    harness.frame();
    holder->child(0)->get<Vulnerable>()->decreaseHealth(purgeDamage);
    harness.frame();
    // Three units came, and one is dead: the holder has to outlive it while others remain.
    ASSERT_EQ(holder->childCount(), 2);

    // Kills the last two in the same frame, so the holder cannot count on seeing them go one by
    // one.
    holder->broadcast("decreaseHealth", purgeDamage);
    harness.frame();
    EXPECT_FALSE(holder);
}

}  // namespace
}  // namespace korvane

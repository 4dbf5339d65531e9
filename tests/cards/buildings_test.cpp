/*
 * Plays buildings against dummies that hardly die and times what they do. The cannon, beam tower
 * and hut tests each use a ProvingGround, whose simulated clock moves on as the test waits. The
 * beam's ramp is also driven alone, with no field at all. The last test puts two clients into a
 * duel and reads the same buildings on both.
 */
#include "cards/proving_ground.h"
#include "engine/animation/animator.h"
#include "engine/render/line.h"
#include "support/battles.h"
#include "units/buildings/beam.h"

namespace korvane {
namespace {

TEST(Cannon, KeepsItsPaceInRageAndFiresSlowerWhenFrozen) {
    // Rage comes out at 0.9 * 1.35 * 0.74 = 0.899, the usual pace within the tolerance, and freeze
    // at 1.215.
    const std::tuple<Side, const char*, double> cases[] = {{Side::Blue, "cardManaRage", 0.9 * 1.35 * 0.74},
                                                           {Side::Red, "cardManaFreeze", 0.9 * 1.35}};
    for (const auto& [caster, spell, interval] : cases) {
        ProvingGround field;
        const baseTroop& target = field.dummy(Side::Red, "cardKnight", 0, -4);
        const auto secondsToNextHit = [&] {
            const double since = field.player.app().clock().now();
            field.until([&, before = target.hitPoints] { return target.hitPoints < before; }, "a hit");
            return field.player.app().clock().now() - since;
        };
        field.play(caster, spell, 0, -18);
        field.play(Side::Blue, "cardCannon", 0, -18);
        // The first wait starts at the play and not at a hit, so it is no full interval and its
        // length is dropped.
        secondsToNextHit();
        secondsToNextHit();
        EXPECT_NEAR(secondsToNextHit(), interval, 0.05) << spell;
        field.wait(8);
        secondsToNextHit();
        EXPECT_NEAR(secondsToNextHit(), 0.9, 0.05) << spell;
    }
}

TEST(Beam, HeatsUpInStagesAndNeverPassesOneThatItMissed) {
    const auto hitsEvery = [](float interval, int count) {
        BeamRamp ramp;
        std::vector<float> hits;
        for (; count > 0; --count, ramp.hold(interval)) hits.push_back(50 * ramp.nextHit());
        return hits;
    };
    // The hits come after 0, 0.75, 1.5 and so on up to 5.25 s of holding: 0.05 of 50 for three
    // hits, 0.2 from 2.25 s, then 4.5 and 5.25 times, which equal the seconds held.
    EXPECT_EQ(hitsEvery(0.75F, 8), (std::vector<float>{2.5, 2.5, 2.5, 10, 10, 10, 225, 262.5}));
    // Steps of 5 s jump over the middle stage, so the factor is still 0.05 after 10 s.
    EXPECT_EQ(hitsEvery(5, 3), (std::vector<float>{2.5, 2.5, 2.5}));
}

TEST(Beam, StartsColdOnItsNextTargetAndLeavesNoOldBeamBehind) {
    ProvingGround field;
    const baseTroop& second = field.dummy(Side::Red, "cardKnight", -6, -8);
    baseTroop& first = field.dummy(Side::Red, "cardKnight", 6, -8);
    const Object& card = field.play(Side::Blue, "cardHellTower", 0, -18);
    field.wait(5);
    EXPECT_GT(damageOn(first), 400);
    first.destroyMe();
    field.wait(1.5);
    EXPECT_THAT(damageOn(second), testing::AllOf(testing::Gt(0), testing::Lt(15)));
    EXPECT_EQ(card.getAllInChildren<Line>().size(), 1U);
}

TEST(Spawner, KeepsItsCadenceInRageAndCalmsDownAfterwards) {
    ProvingGround field;
    const Object& hut = field.playOne(Side::Blue, "cardTrollHut", 0, -18);
    field.play(Side::Blue, "cardManaRage", 0, -18);
    field.wait(5);
    EXPECT_GT(hut.get<Animator>()->speed, 1);
    field.wait(10);
    EXPECT_EQ(field.player.scene().findAllByTag(tags::troop).size(), 4U);
    EXPECT_EQ(hut.get<Animator>()->speed, 1);
    EXPECT_FALSE(hut.get<Animator>()->flag("attack"));
}

TEST(BuildingsInADuel, HaveTheirLevelOnBothClientsAndDecayOncePerClient) {
    Harness harness;
    Player& ana = signUp(harness, "Ana");
    const auto [red, blue] = Duel::between(ana, signUp(harness, "Bob"));
    for (int& level : stateOf(blue.player).cardsLevel) level = 4;
    blue.spawn("cardCannon", {0, -14});
    blue.spawn("cardArcherTower", {-8, -14});
    harness.wait(5.6);
    for (const Fighter& viewer : {red, blue}) {
        std::vector<float> hitPoints;
        for (const auto& unit : viewer.player.scene().findAllByType<baseTroop>()) hitPoints.push_back(unit->hitPoints);
        // 526 and 572: six steps for level 4, which is set in Blue's own state alone, less a decay
        // of 100. A decay applied twice would take 200.
        EXPECT_EQ(hitPoints, (std::vector<float>{560 + 6 * 11 - 100, 600 + 6 * 12 - 100}));
    }
}

}  // namespace
}  // namespace korvane

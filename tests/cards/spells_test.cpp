/*
 * Casts spells at fixed places and checks whom they hurt, how long they act and where cards may be
 * put. Most tests use the training field and aim at dummies, whose loss of hit points is the
 * spell's damage. The placement test goes through the hand button instead, as it needs the refusal
 * that a direct play skips. The duel test casts on both clients and compares what each of them
 * sees.
 */
#include "battle/hand/hand_button.h"
#include "cards/proving_ground.h"
#include "engine/navigation/walker.h"
#include "engine/ui/picture.h"
#include "engine/ui/slider.h"
#include "support/battles.h"

namespace korvane {
namespace {

TEST(ThrownSpells, LandWhereTheyAreAimedAtAnyFrameRate) {
    // On the king's own roof, behind an own tower, behind an enemy one, on the river, and in the far corner.
    const Vec2 places[] = {{0, -37}, {22, -23}, {18, 36}, {0, 0}, {-27, 43}};
    ProvingGround field;
    // The longer frame lasts 18 times the shorter one, so a flight that depended on the step would
    // end elsewhere.
    for (const double frame : {1 / 144., 1 / 8.}) {
        for (const Vec2& place : places) {
            const baseTroop& target = field.dummy(Side::Red, "cardKnight", place.x, place.y);
            // With its walker off, the target isn't moved from places where no troop would stand,
            // such as a roof or the river.
            target.get<Walker>()->setEnabled(false);
            const Ref<Object> card = field.play(Side::Blue, "cardFireBall", place.x, place.y);
            while (card) field.player.app().runFrame(frame);
            EXPECT_EQ(damageOn(target), 340) << place.x << ", " << place.y << " at " << frame;
            field.killAll();
        }
    }
}

TEST(Zap, TheBodyNearestToItsAimDecidesBetweenUnitsAndTowers) {
    ProvingGround field;
    const towerL& tower = field.tower("tower_l_r");
    const baseTroop& guard = field.dummy(Side::Red, "cardKnight", 16, 21);
    // The aim is 1 from the tower at z = 27 and 5 from the guard at 21, so the tower alone pays.
    // The second aim is on the guard, and the tower must still have its 1350 afterwards.
    field.play(Side::Blue, "cardMiniThunder", 16, 26);
    field.wait(1);
    EXPECT_EQ(std::pair(tower.hitPoints, damageOn(guard)), std::pair(1350.F, 0.F));
    field.play(Side::Blue, "cardMiniThunder", 16, 21);
    field.wait(1);
    EXPECT_EQ(std::pair(tower.hitPoints, damageOn(guard)), std::pair(1350.F, 110.F));
}

TEST(Venom, FollowsAUnitOutOfItsAreaAndOutlastsADeath) {
    ProvingGround field;
    baseTroop& first = field.dummy(Side::Red, "cardKnight", 0, 14);
    const baseTroop& runner = field.dummy(Side::Red, "cardKnight", 4, 14);
    field.play(Side::Blue, "cardManaVenom", 0, 14);
    field.wait(0.5);
    first.destroyMe();
    // Now 24.7 from the aim, so later hits reach it through the venom on the unit and not through
    // the area. The first victim is gone by then, which must not stop the rest.
    runner.object().setPosition({24, 0, 8});
    field.wait(2);
    EXPECT_EQ(damageOn(runner), 3 * 55);
}

TEST(Ufo, DarkensTheFieldUntilItStrikes) {
    ProvingGround field;
    const Picture& overlay = field.player.get<Picture>(names::screenBlock);
    field.play(Side::Blue, "cardUFO", 0, 10);
    field.wait(2);
    EXPECT_TRUE(overlay.enabled());
    field.wait(1);
    EXPECT_FALSE(overlay.enabled());

    // As when its owner leaves the battle.
    Object& holder = field.play(Side::Red, "cardUFO", 0, -10);
    // The first card still had the field dark at 2 s, so at 1 s the strike is yet to come and the
    // removal alone has to clear the overlay.
    field.wait(1);
    holder.remove();
    field.wait(0.1);
    EXPECT_FALSE(overlay.enabled());
}

TEST(Placement, SpellsGoAnywhereButContraptionsAndBuildingsNeedFreeGroundAtHome) {
    // The order matters: the cannon allowed at (8, -14) stays, and is what refuses the knight 2.2
    // away at (10, -13). The rage spell may go on that same spot.
    const std::tuple<const char*, Vec2, bool> cases[] = {
        {"cardManaVenom", {8, 14}, true}, {"cardTumbleWeed", {8, 14}, false},  {"cardTrapSpring", {8, 14}, false},
        {"cardCannon", {8, 14}, false},   {"cardTumbleWeed", {-8, -14}, true}, {"cardCannon", {8, -14}, true},
        {"cardKnight", {10, -13}, false}, {"cardManaRage", {10, -13}, true}};
    Harness harness;
    const Fighter fighter = Fighter::inTraining(harness);
    for (const auto& [key, place, allowed] : cases) {
        // Filled for each case, so that a refusal comes from the ground and not from the price of
        // an earlier card.
        fighter.player.get<Slider>(names::manaBar).setValue(10);
        fighter.handButton(1).get<Troop>()->troop = fighter.player.scene().templateNamed(key);
        EXPECT_EQ(fighter.place(1, place), allowed) << key << " at z = " << place.y;
    }
}

TEST(SpellsInADuel, ActOnceAtTheCastersLevelOnBothClients) {
    Harness harness;
    Player& ana = signUp(harness, "Ana");
    const auto [red, blue] = Duel::between(ana, signUp(harness, "Bob"));
    for (const Fighter& caster : {red, blue}) {
        for (int& level : stateOf(caster.player).cardsLevel) level = 4;
        caster.spawn("cardFireBall", {16, caster.side() == Side::Blue ? 27 : -27});
    }
    harness.wait(4);
    // 1400 - 148 = 1252, one hit at level 4. A second hit, from the other client's copy of the
    // spell, would leave 1104.
    const float left = 1400 - (130 + 6 * 3);
    EXPECT_EQ(towerHitPoints(red), (std::vector<float>{left, 1400, 2400, left, 1400, 2400}));
    EXPECT_EQ(towerHitPoints(blue), towerHitPoints(red));

    // The troop is the other client's, and goes where that one has it.
    red.spawn("cardGolem", {16, 12});
    // The tornado is 9 to the side of the golem, so both clients must show the golem drawn most of
    // the way.
    blue.spawn("cardManaTornado", {7, 12});
    harness.wait(2.4);
    for (const Fighter& viewer : {red, blue}) EXPECT_NEAR(viewer.units().at(0)->position().x, 7, 2);
}

}  // namespace
}  // namespace korvane

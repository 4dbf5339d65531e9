/*
 * Follows single troops and swarms through their lives: growth, walking, choice of target, status
 * effects, special moves and death. Most tests place a sleeping dummy as the victim and one live
 * troop, let the simulated time run, and compare positions and lost hit points at chosen moments.
 * Expected numbers come from the card table where a card decides them. The last tests leave the
 * cards aside and create objects from templates of their own, for a follower and for a troop that
 * walks along waypoints.
 */
#include <set>

#include "cards/proving_ground.h"
#include "engine/animation/animator.h"
#include "engine/navigation/walker.h"
#include "engine/render/model_view.h"
#include "support/battles.h"

namespace korvane {
namespace {

float statOf(std::string_view key, std::string_view stat) {
    return cardTable()[key]["stats"][stat].number();
}

TEST(Troops, GrowWithTheirLevelAndStrikeAtTheirPace) {
    ProvingGround field;
    field.setLevel("cardKnight", 4);
    const baseTroop& victim = field.dummy(Side::Red, "cardOgre", 16, -10);
    const Object& knight = field.playOne(Side::Blue, "cardKnight", 16, -14);
    // Level 4 is worth six steps, not four, and the same holds for the damage below.
    EXPECT_EQ(knight.get<baseTroop>()->hitPoints,
              statOf("cardKnight", "hitPoints") + 6 * statOf("cardKnight", "hitPointsStep"));

    const float blow = statOf("cardKnight", "damage") + 6 * statOf("cardKnight", "damageStep");
    field.wait(0.9);
    EXPECT_EQ(damageOn(victim), 0);
    field.wait(0.2);
    EXPECT_EQ(damageOn(victim), blow);
    // The first blow fell between 0.9 and 1.1 s, so two intervals on from here just the second and
    // third have followed.
    field.wait(2 * statOf("cardKnight", "interval"));
    EXPECT_EQ(damageOn(victim), 3 * blow);
}

TEST(Troops, EveryWalkerReachesItsTowerInTwelveToTwentyFiveSeconds) {
    for (const char* key : {"cardGolem", "cardDonkeyKnight"}) {  // The slowest and the fastest.
        ProvingGround field;
        towerL& tower = field.tower("tower_r_b");
        const float points = tower.hitPoints;
        field.play(Side::Red, key, -12, 22);
        // The tower must be unhurt at 12 s and hurt at 12 + 13 = 25 s. The fast troop puts the
        // lower bound to the test and the slow one the upper.
        field.wait(12);
        EXPECT_EQ(tower.hitPoints, points) << key;
        field.wait(13);
        EXPECT_LT(tower.hitPoints, points) << key;
    }
}

// A deck is 6 wide between its rails; no troop of a swarm may stand out over the river from it, also where two meet.
TEST(Troops, SwarmsCrossTheBridgesWithTheirBodiesOnTheDecks) {
    constexpr float bridgeX = 16;
    constexpr float halfDeck = 3;
    constexpr float halfRiver = 2.6F;  ///< Short of the banks, where the way widens.
    // Those that a summoning or a fallen tower's area brings onto the bridge itself stand on the deck from the first.
    for (const char* key : {"cardSkellyArmy", "cardLepperchaun", "cardMiniSnowMen", "cardBarbarian", "cardManaSpawn"}) {
        for (const float x : {-bridgeX, bridgeX}) {
            ProvingGround field;
            // No tower may fall during the run, or the troops would change their targets and ways.
            for (const auto& tower : field.player.scene().findAllByType<towerL>()) tower->hitPoints = 1e6F;
            // Two swarms follow each other from Blue's bank, a Red one comes to meet them, and a
            // fourth starts on the bridge itself.
            field.play(Side::Blue, key, x, -9);
            field.play(Side::Blue, key, x + 2, -12);
            field.play(Side::Red, key, x, 12);
            field.play(Side::Blue, key, x, 0);
            float widest = 0;
            std::set<std::uint64_t> walked;  // A summoned troop is made in a frame and first stands in the next step.
            for (int step = 0; step < 600; ++step) {
                field.harness.frame();
                std::set<std::uint64_t> walking;
                for (const auto& walker : field.player.scene().findAllByType<Walker>()) {
                    // Ids are gathered for all walkers, also for those skipped below, so that a
                    // new one is measured from its second frame on.
                    walking.insert(walker->id());
                    const Vec3 at = walker->object().position();
                    if (!walked.contains(walker->id()) || std::abs(at.z) > halfRiver) continue;
                    // How far the outer edge of the body is from the bridge's middle line: at x =
                    // -18.2 with a radius of 0.5 it is 2.2 + 0.5 = 2.7, inside the 3 of the deck.
                    widest = std::max(widest, std::abs(std::abs(at.x) - bridgeX) + walker->radius);
                }
                walked = std::move(walking);
            }
            EXPECT_LE(widest, halfDeck) << key << " at " << x;
        }
    }
}

TEST(Troops, TurnToTheKingWhenTheirTowerHasFallen) {
    ProvingGround field;
    fell(field.tower("tower_l_r"));
    towerL& king = field.tower("tower_c_r");
    king.at = false;
    for (const char* key : {"cardSkelly", "cardGolem", "cardBalloon"}) {
        const float points = king.hitPoints;
        field.play(Side::Blue, key, 16, 10);
        field.until([&] { return king.hitPoints < points; }, key);
        // The old troops must be gone before the king's points are read again, or their hits would
        // count for the next card.
        field.killAll();
        field.wait(1);
    }
}

TEST(Troops, DoNotStrikeAFarTowerWhenANearTargetDies) {
    ProvingGround field;
    const float points = field.tower("tower_l_r").hitPoints;
    baseTroop& victim = field.dummy(Side::Red, "cardOgre", 16, -10);
    const auto knight = field.playOne(Side::Blue, "cardKnight", 16, -14).get<TroopBehaviour>();
    // Without a pause between blows the next one is due at once when the victim dies, so only the
    // distance can keep it from the tower.
    knight->speedDelay = 0;
    field.wait(1.2);
    victim.destroyMe();
    field.wait(1);
    // The tower is already the target here, about 40 away, and being the target must not be enough
    // to be hit.
    EXPECT_EQ(knight->bestTarget->name(), "tower_l_r");
    EXPECT_EQ(field.tower("tower_l_r").hitPoints, points);
}

TEST(Troops, RageAndFreezeDoNotStackAndTheFirstToEndEndsBoth) {
    ProvingGround field;
    Object& unit = field.playOne(Side::Blue, "cardKnight", 16, -30);
    const TroopBehaviour& troop = *unit.get<TroopBehaviour>();
    const float speed = troop.speed;
    const float delay = troop.speedDelay;
    // A list with one value is no complete effect and must be ignored.
    unit.send("gainRageCR", std::vector{1.F});
    EXPECT_FALSE(troop.enraged.inForce());
    // The second rage must change nothing: the speed is 1.35 times the old one and not 1.35 * 1.35
    // = 1.82 times.
    for (int i = 0; i < 2; ++i) unit.send("gainRageCR", StatusEffect{2, TintColor::Rage, 0.74F}.args());
    EXPECT_FLOAT_EQ(unit.get<Walker>()->speed, speed * 1.35F);
    unit.send("gainFreezeCR", StatusEffect{5, TintColor::Freeze, 0.1F}.args());
    // Rage and freeze do multiply with each other: 0.74 * 1.35 = 0.999 for the delay and 1.35 *
    // 0.1 = 0.135 for the speed.
    EXPECT_FLOAT_EQ(troop.speedDelay, delay * 0.74F * 1.35F);
    EXPECT_FLOAT_EQ(troop.speed, speed * 0.135F);

    field.wait(2.1);
    // The freeze has 2.9 s to go and still counts as in force, yet speed and delay are back at
    // their old values since the rage ended.
    EXPECT_TRUE(troop.frozen.inForce() && !troop.enraged.inForce());
    EXPECT_EQ(unit.get<Walker>()->speed, speed);
    EXPECT_EQ(troop.speedDelay, delay);
}

TEST(Troops, ASweepHitsEveryEnemyOnTheGroundOnce) {
    ProvingGround field;
    const baseTroop& ahead = field.dummy(Side::Red, "cardKnight", 0, -12);
    const baseTroop& behind = field.dummy(Side::Red, "cardKnight", 0, -21);
    const baseTroop& above = field.dummy(Side::Red, "cardBats", 2, -16);
    field.play(Side::Blue, "cardDwarf", 0, -16);
    field.wait(1.5);
    // Exactly one blow each, though one stands 4 in front and the other 5 behind. The bats are
    // nearest of all, at 2, and get nothing.
    EXPECT_EQ(damageOn(ahead), statOf("cardDwarf", "damage"));
    EXPECT_EQ(damageOn(behind), statOf("cardDwarf", "damage"));
    EXPECT_EQ(damageOn(above), 0);
}

TEST(Troops, TheMoleDigsFromItsKingAndTakesTheLaneWhereItSurfaces) {
    ProvingGround field;
    for (const auto& [x, tower] : {std::pair(16.F, "tower_l_r"), std::pair(-16.F, "tower_r_r")}) {
        // Not playOne, which would set the unit's position and so take it away from the king,
        // where its way begins.
        const Object& mole = *field.play(Side::Blue, "cardMole", x, -6).child(0);
        const ModelView& body = *mole.getInChildren<ModelView>();
        EXPECT_LT(glm::distance(mole.position(), Vec3(0, -5, -37)), 0.01);
        field.wait(0.3);
        EXPECT_FALSE(body.enabled());
        field.wait(0.3);
        EXPECT_TRUE(body.enabled());
        EXPECT_LT(glm::distance(mole.position(), Vec3(x, 0, -6)), 0.01);
        // It set out from x = 0, so the lane follows from where it comes up and not from where it
        // started.
        EXPECT_EQ(mole.get<TroopBehaviour>()->bestTarget->name(), tower);
    }
}

TEST(Troops, TheBanditStepsOnceAndThenWalksToItsNextVictim) {
    ProvingGround field;
    baseTroop& first = field.dummy(Side::Red, "cardKnight", 0, -8);
    const Object& bandit = field.playOne(Side::Blue, "cardBandit", 0, -21);
    field.wait(2.4);
    // The wind-up holds it in place until 2.4 s. By 2.7 s it has covered 8 of the 13 to its victim
    // and stands 5 short of it.
    EXPECT_NEAR(bandit.position().z, -21, 0.1);
    EXPECT_TRUE(bandit.get<Animator>()->isIn("charge"));
    field.wait(0.3);
    EXPECT_FALSE(bandit.get<Animator>()->isIn("charge"));
    EXPECT_NEAR(bandit.position().z, -13, 0.1);

    const baseTroop& second = field.dummy(Side::Red, "cardKnight", -13, -13);
    field.wait(0.5);
    first.destroyMe();
    field.wait(1);
    // The second victim is again 13 away, and another step would have ended near x = -8. About 3
    // in a second is walking.
    EXPECT_NEAR(bandit.position().x, -3, 1);
    field.until([&] { return damageOn(second) > 0; }, "the second victim", 3);
}

TEST(Troops, TheBombTrollTakesItsVictimWithIt) {
    ProvingGround field;
    const baseTroop& victim = field.dummy(Side::Red, "cardKnight", 0, -8);
    const Ref<Object> holder = field.play(Side::Blue, "cardBombTroll", 0, -19);
    field.wait(3);
    // The victim has 1e5 hit points, so it outlives the blow and its loss can be read. The troll
    // itself is gone, and its holder with it.
    EXPECT_EQ(damageOn(victim), statOf("cardBombTroll", "damage"));
    EXPECT_FALSE(holder);
}

TEST(Troops, AShadowStepIsCalledOffWhenTheVictimDiesDuringTheWindUp) {
    for (const char* key : {"cardBandit", "cardBombTroll"}) {
        ProvingGround field;
        baseTroop& victim = field.dummy(Side::Red, "cardKnight", 0, -8);
        const Ref<Object> unit = field.playOne(Side::Blue, key, 0, -21);
        field.until([&] { return unit->get<Animator>()->isIn("charge"); }, "the wind-up");
        victim.destroyMe();
        // Taken after the victim's death, so that whatever the unit moves from here on is
        // measured.
        const Vec3 from = unit->position();
        field.wait(2);
        // A bomb troll that struck all the same would be gone by now, and the next line needs the
        // unit.
        ASSERT_TRUE(unit) << key;
        // Two seconds of walking with 0.5 to spare, as the unit may go on to another target on
        // foot.
        EXPECT_LT(glm::distance(unit->position(), from), 2 * statOf(key, "speed") + 0.5) << key;
    }
}

TEST(Health, AUnitDiesOnceAndTheHolderGoesWithItsLast) {
    ProvingGround field;
    const Ref<Object> holder = field.play(Side::Blue, "cardSkelly", 0, -20);
    const auto units = holder->getAllInChildren<baseTroop>();
    units[0]->decreaseHealth(10);
    // A unit is healed only while a heal spell of its side is on the field; this one is too far off to reach it.
    field.play(Side::Blue, "cardManaHeal", 20, -30);
    // Worth 50 against a loss of 10, so health has to stop at its maximum.
    units[0]->gainHealth(50);
    EXPECT_EQ(damageOn(*units[0]), 0);
    // Both messages come within one frame, and the second finds a unit that is already dead. One
    // set of bones shows that it died once.
    for (int i = 0; i < 2; ++i) units[0]->object().send("SeatHealth", units[0]->maxHitPoints);
    EXPECT_EQ(field.player.scene().findAll("bones(Clone)").size(), 1);
    field.wait(0.1);
    ASSERT_TRUE(holder);

    // A death of 1 s: both units are still there at 0.9 s and gone at 1 s. The holder, which
    // outlived the first unit, goes with them.
    units[1]->beginDeath(1);
    units[2]->beginDeath(1);
    field.wait(0.9);
    EXPECT_TRUE(units[1]);
    field.wait(0.1);
    EXPECT_FALSE(holder);
}

TEST(Follower, KeepsItsOffsetAndGoesWithItsUnit) {
    ProvingGround field;
    field.player.app().content().addDefinitions("templates", Data::parse(R"(
pair:
  children:
    unit: {at: [2, .5, 7]}
    badge: {followTroop: {followed: unit, screenOffset: [0, 3, 1], screenOffset2: [0, 3, -1]}}
)",
                                                                         "pair.yaml"));
    const Object& pair = field.player.scene().create(field.player.scene().templateNamed("pair"));
    const auto badge = pair.child("badge");
    field.wait(0.02);
    // The unit's x and z plus the first offset: (2 + 0, 3, 7 + 1). The height is the offset's 3
    // alone, without the unit's 0.5.
    EXPECT_EQ(badge->position(), Vec3(2, 3, 8));
    pair.child("unit")->setRotation(euler({0, 180, 0}));
    field.wait(0.02);
    // With the unit turned round, the second offset holds: 7 - 1 = 6.
    EXPECT_EQ(badge->position(), Vec3(2, 3, 6));
    pair.child("unit")->remove();
    field.wait(0.04);
    EXPECT_FALSE(badge);
}

TEST(WaypointTroop, WalksDownItsListAndHitsTheTowerThatItReaches) {
    ProvingGround field;
    field.player.app().content().addDefinitions("templates", Data::parse(R"(
old-skeleton: {like: unit, with: {card: $(cards.cardSkelly)}, RoomView: {creatable: true}, skeleton: {speed: 30}}
)",
                                                                         "old.yaml"));
    // It is made for a field that lies lower than ours.
    for (const auto& root : field.player.scene().roots()) root->setPosition(root->position() - Vec3(0, 9.18F, 0));
    const float points = field.tower("tower_l_b").hitPoints;
    // Its height matches the field after the shift of 9.18 above. It starts at z = 10, on the far
    // side of the river from the blue tower.
    field.player.scene().create(field.player.scene().templateNamed("old-skeleton"), {-16, -9.18F, 10});
    field.until([&] { return field.tower("tower_l_b").hitPoints < points; }, "a hit on the blue tower");
    // The counter has come down to the first entry of the list by the time the tower is hit.
    EXPECT_EQ(field.player.field("skeleton", "counter"), "0");
    // The points were read from the blue tower, which serves here because both towers start with
    // the same number.
    EXPECT_EQ(field.tower("tower_l_r").hitPoints, points);
}

}  // namespace
}  // namespace korvane

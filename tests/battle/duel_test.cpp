/*
 * Plays battles between two clients joined over a simulated line and compares what both of them
 * see. Most tests prepare accounts with contender and pair them with Duel::between, whose first
 * player becomes red and whose second becomes blue. They then spawn units, fell towers or send
 * remote calls directly, and let time pass so that messages arrive. Every object exists once per
 * client, and copies are matched by their room view id. Tests that expect a forged call to be
 * ignored compare with values taken before it, and several also send a legitimate call to show
 * that the same route works.
 */
#include <gtest/gtest.h>

#include "battle/battle.h"
#include "battle/hud/battle_clock.h"
#include "engine/render/model_view.h"
#include "engine/ui/slider.h"
#include "platform/rooms/room_view.h"
#include "platform/rooms/rooms.h"
#include "rules/progression.h"
#include "support/battles.h"
#include "units/health.h"
#include "units/troops/troop.h"

namespace korvane {
namespace {

using namespace std::chrono_literals;

/// A player at the menu, 100 ms from the relay on a bad line.
Player& contender(Harness& harness, const std::string& name, int trophies = 100, int experience = 0) {
    Player& player = signUp(harness, name);
    // The level is worked out from the experience, so that the two stored values agree.
    const auto change = [&](server::Account& account) {
        account.setTrophies(trophies);
        account.experience = experience;
        account.level = rules::playerLevelFor(experience);
    };
    // The change is made to the server's account, and the client sees it only after the new login
    // below.
    EXPECT_TRUE(harness.server().changeAccount(name, change));
    player.line->delay = 100ms;
    player.line->jitter = 40ms;
    player.line->loss = 0.05F;
    // A higher arena is an achievement, whose experience may bring a level.
    closeLevelUp(logInAgain(player));
    return player;
}

/// The experience that a new player needs to reach `level`.
int experienceFor(int level) {
    int experience = 0;
    // Level 1 needs nothing, as the loop does not run; level 3 needs what it takes to leave levels
    // 1 and 2.
    for (int below = 1; below < level; ++below) experience += rules::experienceToLeave(below);
    return experience;
}

/// Brings both clocks that many seconds nearer their end, each keeping its own pace.
void hurryClocks(const Duel& duel, float seconds) {
    // The same amount is taken from both clocks rather than setting them to one value, so any
    // difference between the clients remains.
    for (const Fighter* fighter : {&duel.red, &duel.blue}) fighter->player.get<timer>(names::clock).time -= seconds;
}

std::string verdictOf(const Fighter& fighter) {
    return fighter.player.text("winMessage/window/label");
}

void leave(const Fighter& fighter) {
    // Closing the result leads back to the menu, and the wait lets the login there finish before a
    // test reads the account.
    fighter.player.tap("btn_result_close");
    untilLoggedIn(fighter.player);
}

TEST(Duel, RedPlaysFromItsOwnEnd) {
    Harness harness;
    Player& ana = contender(harness, "Ana");
    const auto [red, blue] = Duel::between(ana, contender(harness, "Bob", 100, 60));
    ASSERT_EQ(red.side(), Side::Red);

    // Red sees the field turned by half a turn, so a place on its screen matches the negated place
    // on blue's.
    EXPECT_LT(glm::distance(red.onScreen({16, 27}), blue.onScreen({-16, -27})), 0.1F);
    // The order is blue's two side towers and king, then red's. Bob's 60 experience put him above
    // level 1, hence 1624 against Ana's 1400.
    EXPECT_EQ(towerHitPoints(red), (std::vector<float>{1624, 1624, 2736, 1400, 1400, 2400}));
    EXPECT_EQ(towerHitPoints(red), towerHitPoints(blue));
    EXPECT_NE(ana.text("opponentName").find("Bob"), std::string::npos);

    const auto playsTroop = [&red = red](Vec2 place) {
        // Refills the mana, so that a refusal below is about the place and not the cost.
        red.player.get<Slider>("Slider").setValue(10);
        // Slot 2 is used when slot 1 holds a spell, because the limits tested here are those for
        // troops.
        return red.place(red.card(1).get<infoHolder>().ismagic ? 2 : 1, place);
    };
    // This place is in blue's half, which is closed to red's troops while the tower of that lane
    // stands.
    EXPECT_FALSE(playsTroop({16, -12}));
    EXPECT_TRUE(playsTroop({10, 12}));
    harness.script(
        "player Ana\ntap btn_emotes\ntap btn_emote_happy\nwait 1\nplayer Bob\nexpect true get emote playing");
    ASSERT_FALSE(blue.units().empty());
    EXPECT_EQ(blue.units().front()->layer(), redUnitLayer);

    // Felling one side tower opens its own lane to red, x = 16, and leaves the lane at x = -16
    // closed.
    fell(red.tower("tower_l_b"));
    EXPECT_TRUE(playsTroop({16, -12}));
    EXPECT_FALSE(playsTroop({-16, -12}));
}

TEST(Duel, OnASlowLineBothClientsSeeTheSameTowersAndResult) {
    Harness harness;
    Player& ana = contender(harness, "Ana");
    Player& bob = contender(harness, "Bob", 100, experienceFor(8));
    ASSERT_EQ(stateOf(bob).playerLevel, 8);
    // Replaces the bad line from contender with a slow but steady one, so that the test is about
    // delay alone.
    bob.line->delay = 1000ms;
    bob.line->jitter = 0ms;
    bob.line->loss = 0;
    const auto [red, blue] = Duel::between(ana, bob);
    harness.wait(3);

    const auto side = static_cast<float>(rules::towerStrength(rules::TowerKind::Side, 8).hitPoints);
    const auto king = static_cast<float>(rules::towerStrength(rules::TowerKind::King, 8).hitPoints);
    // Blue's towers take Bob's level 8 and red's keep level 1, on both screens.
    EXPECT_EQ(towerHitPoints(blue), (std::vector<float>{side, side, king, 1400, 1400, 2400}));
    EXPECT_EQ(towerHitPoints(red), towerHitPoints(blue));

    // Enough to fell a side tower of level 1, but not of level 8.
    for (int hit = 0; hit < 3; ++hit) red.tower("tower_l_b").decreaseHealth(500);
    hurryClocks({red, blue}, 190);
    harness.until([&] { return red.decided() && blue.decided(); }, "both results", 100);
    EXPECT_EQ(towerHitPoints(red), towerHitPoints(blue));
    // The damaged tower survives at level 8, so no tower has fallen on either side. A client that
    // took it for level 1 would have counted 1500 damage against 1400 hit points and seen a
    // victory.
    EXPECT_EQ(verdictOf(red), "DRAW");
    EXPECT_EQ(verdictOf(blue), "DRAW");
}

TEST(Duel, ATowerThatFallsAsOvertimeEndsCountsOnBothClients) {
    const std::map<std::string, std::string> opposites{
        {"VICTORY!", "DEFEAT"}, {"DEFEAT", "VICTORY!"}, {"DRAW", "DRAW"}};
    const auto clockOf = [](const Fighter& fighter) -> const timer& { return fighter.player.get<timer>(names::clock); };
    // The blow is dealt 40 ms before the end of overtime on blue's clock, and then on red's.
    for (const bool byBlue : {true, false}) {
        SCOPED_TRACE(byBlue ? "blue's clock" : "red's clock");
        Harness harness;
        Player& ana = contender(harness, "Ana");
        const auto [red, blue] = Duel::between(ana, contender(harness, "Bob"));
        // Skips most of the regular time. The second jump, of 57 seconds, has to wait until both
        // clients are in overtime, as each switches by its own clock.
        hurryClocks({red, blue}, 199);
        const auto inOvertime = [](const Fighter& fighter) { return managerOf(fighter.player).battle.suddenDeath; };
        harness.until([&] { return inOvertime(red) && inOvertime(blue); }, "overtime", 10);
        hurryClocks({red, blue}, 57);

        const timer& clock = clockOf(byBlue ? blue : red);
        // The clock moves in whole seconds. It has just reached 1 when this wait ends, so 0.96 s
        // later it still reads 1 with about 40 ms to go; the assertion makes sure that the blow is
        // not late.
        harness.until([&] { return clock.time <= 1; }, "the last second", 10);
        harness.wait(0.96);
        ASSERT_EQ(clock.time, 1);
        // The blow is dealt on blue's client. With 100 ms of delay on the line, red hears of it
        // later than the 40 ms that were left.
        fell(blue.tower("tower_l_r"));
        harness.until([&] { return red.decided() && blue.decided(); }, "both results", 20);
        EXPECT_EQ(towerHitPoints(red), towerHitPoints(blue));
        // `at` throws on a text that is no known verdict, so an empty label cannot pass as
        // agreement.
        EXPECT_EQ(verdictOf(red), opposites.at(verdictOf(blue)));
    }
}

TEST(Duel, TheResultStandsAtBothNextLogins) {
    // The screen shows the full change, while the stored trophies stop at zero: a loser with 10
    // sees -30 and has 0 afterwards. In the last case even the winner loses one, from 400 to 399.
    const struct {
        int winnerHad, loserHad;
        std::vector<const char*> falling;
        const char *winnerSees, *loserSees;
        int winnerHas, loserHas;
    } cases[] = {
        {1000, 1000, {"tower_l_r", "tower_c_r"}, "+24", "-30", 1024, 970},
        {10, 10, {"tower_c_r"}, "+30", "-30", 40, 0},
        {400, 0, {"tower_r_r", "tower_c_r"}, "-1", "-5", 399, 0},
    };
    for (const auto& battle : cases) {
        SCOPED_TRACE(battle.winnerHad);
        Harness harness;
        Player& loser = contender(harness, "Ana", battle.loserHad);
        Player& winner = contender(harness, "Bob", battle.winnerHad);
        const auto [red, blue] = Duel::between(loser, winner);
        for (const char* tower : battle.falling) fell(blue.tower(tower));
        harness.wait(2);
        EXPECT_EQ(winner.text("amtTrophies"), battle.winnerSees);
        EXPECT_EQ(loser.text("amtTrophies"), battle.loserSees);

        leave(blue);
        // The winner leaves first, and as the battle is already decided the loser gets no notice
        // of it.
        EXPECT_FALSE(loser.shown("plLeft"));
        leave(red);
        const auto record = [](Player& player) {
            // The new login fetches the account from the server, so the record is not merely what
            // the client remembered from the battle.
            const GlobalControl& state = stateOf(logInAgain(player));
            return std::array{state.tp, state.crowns, state.wins};
        };
        // A fallen king tower gives three crowns however many side towers stand: in the second
        // case it is the only one to fall.
        EXPECT_EQ(record(winner), (std::array{battle.winnerHas, 3, 1}));
        EXPECT_EQ(record(loser), (std::array{battle.loserHas, 0, 0}));
    }
}

TEST(Duel, AnUpgradedCardIsAsStrongForRedAsForBlue) {
    Harness harness;
    Player& ana = contender(harness, "Ana");
    const auto [red, blue] = Duel::between(ana, contender(harness, "Bob"));
    const auto firstHitBy = [&](const Fighter& owner, int level, Vec2 place, std::string_view tower) {
        // The level is set before the spawn, so that the unit enters the battle with it.
        std::ranges::fill(stateOf(owner.player).cardsLevel, level);
        const Ref<Object> holder = owner.spawn("cardMusqueteer", place);
        const Vulnerable& target = owner.tower(tower);
        const float before = target.hitPoints;
        // Both hit points are read from the owner's own copy of the tower, and the wait ends with
        // the first loss, so the difference is the first hit.
        harness.until([&] { return target.hitPoints < before; }, "a hit", 10);
        const float damage = before - target.hitPoints;
        // Kills the unit and lets the field settle, so that it cannot add damage to the next
        // measurement.
        holder->broadcast("decreaseHealth", purgeDamage);
        harness.wait(2);
        return damage;
    };

    const float plain = firstHitBy(blue, 1, {16, 16}, "tower_l_r");
    // The upgraded card attacks the other side tower, in the lane that the plain one did not
    // touch.
    const float upgraded = firstHitBy(blue, 9, {-16, 16}, "tower_r_r");
    EXPECT_GT(upgraded, plain);
    EXPECT_EQ(firstHitBy(red, 9, {16, -16}, "tower_l_b"), upgraded);

    red.spawn("cardOgre", {4, 20});
    blue.spawn("cardOgre", {4, -20});
    harness.wait(1);
    std::vector<float> hitPoints;
    for (const Fighter& viewer : {red, blue}) {
        for (const auto& unit : viewer.units()) hitPoints.push_back(unit->get<Vulnerable>()->hitPoints);
    }
    // Two ogres on two screens give four values. The vector of four equal ones also checks that
    // each client sees both units and no others.
    EXPECT_EQ(hitPoints, std::vector(4, hitPoints.at(0)));
}

TEST(Duel, APeerClaimsOnlyLevelsThatTheGameHas) {
    // The level that Bob's client claims as it enters, and the level of his towers on Ana's screen.
    const std::pair<int, int> claims[] = {{0, 1}, {20, rules::highestPlayerLevel}};
    for (const auto& [claimed, seen] : claims) {
        SCOPED_TRACE(claimed);
        Harness harness;
        Player& ana = contender(harness, "Ana");
        Player& bob = contender(harness, "Bob");
        stateOf(bob).playerLevel = claimed;
        const auto [red, blue] = Duel::between(ana, bob);
        const auto strength = [](rules::TowerKind kind, int level) {
            return static_cast<float>(rules::towerStrength(kind, level).hitPoints);
        };
        const float side = strength(rules::TowerKind::Side, seen);
        const std::vector<float> expected{side, side, strength(rules::TowerKind::King, seen), 1400, 1400, 2400};
        EXPECT_EQ(towerHitPoints(red), expected);

        // A second claim is not taken.
        RoomView& controller = *managerOf(bob).get<RoomView>();
        // The second claim names the opposite end of the range, so taking it would visibly change
        // the towers.
        controller.callAll("getPlayerInfo", controller.id(), 100, claimed == 0 ? rules::highestPlayerLevel : 1);
        harness.wait(3);
        EXPECT_EQ(towerHitPoints(red), expected);
    }

    // Nor does a card of Bob's come with a level beyond any card's.
    Harness harness;
    Player& ana = contender(harness, "Ana");
    const auto [red, blue] = Duel::between(ana, contender(harness, "Bob"));
    Rooms& rooms = blue.player.service<Rooms>();
    const TemplateRef golem = blue.player.scene().templateNamed("cardGolem");
    // One golem claims level 1000 and the other the highest real level; if the claim is capped,
    // their health is equal.
    const Object& claimed = *rooms.create(golem, {-16, 0, -30}, glm::identity<Quat>(), 1000).child(0);
    const Object& highest =
        *rooms.create(golem, {16, 0, -30}, glm::identity<Quat>(), rules::highestCardLevel()).child(0);
    harness.wait(1);
    for (const Fighter& viewer : {red, blue}) {
        const auto healthOf = [&](const Object& unit) {
            // The golems were created on Bob's client, so each viewer's own copy is looked up by
            // the shared view id.
            return viewer.player.service<Rooms>().findView(unit.get<RoomView>()->id())->get<baseTroop>()->hitPoints;
        };
        EXPECT_EQ(healthOf(claimed), healthOf(highest));
    }
}

TEST(Duel, TheMasterTakesNoOneFromABattleUnderWay) {
    // Tries both the menu and another arena, as neither may replace a running battle.
    for (const std::string_view elsewhere : {"_Main", "_Arena8"}) {
        SCOPED_TRACE(elsewhere);
        Harness harness;
        Player& ana = contender(harness, "Ana");
        Player& bob = contender(harness, "Bob");
        const auto [red, blue] = Duel::between(ana, bob);
        const std::string arena = bob.scene().name();
        const float timeLeft = bob.get<timer>(names::clock).time;

        // Red is the master, and asks its room to follow it, as it did into the arena.
        Rooms& rooms = ana.service<Rooms>();
        rooms.setSceneSync(true);
        rooms.loadScene(elsewhere);
        harness.wait(3);
        EXPECT_EQ(bob.scene().name(), arena);
        // Less time left than before shows that the same battle went on; a battle started anew
        // would have a fuller clock.
        EXPECT_LT(bob.get<timer>(names::clock).time, timeLeft);
        EXPECT_FALSE(blue.decided());
    }
}

/// What the other client's copy of that object answers to, once it has arrived.
RoomView& copyOfView(const Fighter& viewer, const Object& original) {
    const auto seen = [&] { return viewer.player.service<Rooms>().findView(original.get<RoomView>()->id()); };
    // The copy arrives over the line some time after the original is created, so this waits up to
    // 10 seconds for it.
    viewer.player.harness.until([&] { return bool(seen()); }, "the copy", 10);
    return *seen();
}

/// A fighter's copy of the unit with that view.
TroopBehaviour& unitOf(const Fighter& viewer, int viewId) {
    for (const auto& unit : viewer.units()) {
        if (unit->get<RoomView>()->id() == viewId) return *unit->get<TroopBehaviour>();
    }
    // Throwing ends the test with the missing id in the message, where a null reference would
    // crash it.
    throw std::runtime_error(fmt::format("no unit has the view {}", viewId));
}

std::string targetOf(const TroopBehaviour& unit) {
    // Targets are compared by name, because the two clients hold different objects for the same
    // tower.
    return unit.bestTarget ? unit.bestTarget->name() : "nothing";
}

TEST(Duel, EachPlayerSteersOnlyTheirOwnUnitsAndOnlyAtEnemies) {
    Harness harness;
    Player& ana = contender(harness, "Ana");
    const auto [red, blue] = Duel::between(ana, contender(harness, "Bob"));
    // In different lanes, so that they never meet.
    const auto knightOf = [](const Fighter& owner, Vec2 place) {
        // The spawned object is a holder, and the unit with its own view is its first child.
        const Ref<Object> unit = owner.spawn("cardKnight", place).children().front();
        return unit->get<RoomView>()->id();
    };
    const int redKnight = knightOf(red, {-16, 30});
    const int blueKnight = knightOf(blue, {16, -30});
    harness.wait(2);
    // Noted before any forged call, so that the checks below can tell whether the knight's aim has
    // changed.
    const std::string blueAimsAt = targetOf(unitOf(blue, blueKnight));
    const std::string redKnightOnBlue = unitOf(blue, redKnight).object().name();

    // Red, through its own knight, names Bob's and Bob's own king tower.
    unitOf(red, redKnight).view().callAll("switchTarget", blueKnight, std::string("tower_c_b"));
    harness.wait(1);
    EXPECT_EQ(targetOf(unitOf(blue, blueKnight)), blueAimsAt);
    // Through its copy of Bob's knight, it names its own knight as Bob's client knows it.
    unitOf(red, blueKnight).view().callAll("switchTarget", blueKnight, redKnightOnBlue);
    harness.wait(1);
    // The target is an enemy of Bob's knight this time, so the refusal rests on Red not owning the
    // view it calls through.
    EXPECT_EQ(targetOf(unitOf(blue, blueKnight)), blueAimsAt);

    // A switch as a real client makes it, to a target that the knight would not take by itself yet.
    unitOf(red, redKnight).view().callAll("switchTarget", redKnight, std::string("tower_c_b"));
    harness.wait(1);
    EXPECT_EQ(targetOf(unitOf(red, redKnight)), "tower_c_b");
    // This switch reaches both clients, which shows that the earlier calls were refused and not
    // just lost.
    EXPECT_EQ(targetOf(unitOf(blue, redKnight)), "tower_c_b");
    // And never at a friend.
    unitOf(red, redKnight).view().callAll("switchTarget", redKnight, std::string("tower_c_r"));
    harness.wait(1);
    EXPECT_EQ(targetOf(unitOf(red, redKnight)), "tower_c_b");
    EXPECT_EQ(targetOf(unitOf(blue, redKnight)), "tower_c_b");
}

TEST(Duel, NoPlayerMakesAShooterFireAtItsOwnSide) {
    Harness harness;
    Player& ana = contender(harness, "Ana");
    const auto [red, blue] = Duel::between(ana, contender(harness, "Bob"));
    // Placed deep in red's own end, far from blue's towers, so that it does not hit one by itself
    // during the waits.
    const int centaur = red.spawn("cardCentaur", {-16, 30}).children().front()->get<RoomView>()->id();
    harness.wait(2);
    // View ids are the same on both clients, so ids read on red's also serve the calls made from
    // blue's.
    const auto viewOf = [&](std::string_view tower) { return red.tower(tower).view().id(); };
    const std::vector<float> untouched = towerHitPoints(red);

    // Bob through his copy of Ana's centaur, then Ana through her own, at her king tower.
    unitOf(blue, centaur).view().callAll("throwAxe", viewOf("tower_c_r"));
    unitOf(red, centaur).view().callAll("throwAxe", viewOf("tower_c_r"));
    harness.wait(4);
    // Neither the other player nor the centaur's owner can turn it on red's own king.
    EXPECT_EQ(towerHitPoints(red), untouched);
    EXPECT_EQ(towerHitPoints(blue), untouched);

    // A shot as a real client makes it, at an enemy within reach.
    const Vec3 king = red.tower("tower_c_b").object().position();
    const Ref<Object> near = red.spawn("cardCentaur", {king.x + 4, king.z + 8}).children().front();
    harness.wait(0.5);
    near->get<RoomView>()->callAll("throwAxe", viewOf("tower_c_b"));
    // The hit is awaited on Bob's client; index 2 of the list is blue's king tower.
    harness.until([&] { return blue.tower("tower_c_b").hitPoints < untouched[2]; }, "a hit on Bob's king", 10);
}

TEST(Duel, EveryHitAndHealIsOneThatTheGameCanDeal) {
    Harness harness;
    Player& ana = contender(harness, "Ana");
    const auto [red, blue] = Duel::between(ana, contender(harness, "Bob"));
    const std::vector<float> untouched = towerHitPoints(red);

    // From Bob's client: a blow of 10^9 to Ana's king, and sixty shots at once from his own archer beside it.
    RoomView& kingSeen = copyOfView(blue, red.tower("tower_c_r").object());
    kingSeen.callAll("SeatHealth", 1e9F, kingSeen.id());
    Object& archers = blue.spawn("cardArchers", {4, 24});
    RoomView& archer = *archers.child(0)->get<RoomView>();
    harness.wait(1.5);
    // Taken at face value, the blow of 10^9 would have felled the king and ended the battle here.
    ASSERT_FALSE(red.decided() || blue.decided());
    // Taken after the blow and before the shots, so that the two losses can be told apart.
    const std::vector<float> shaken = towerHitPoints(red);
    for (int shot = 0; shot < 60; ++shot) archer.callAll("throwAxe", kingSeen.id());
    // Removes the archers, so that no later shot changes the towers while the clients are
    // compared.
    archers.broadcast("decreaseHealth", purgeDamage);
    harness.wait(3);
    EXPECT_EQ(towerHitPoints(red), towerHitPoints(blue));
    EXPECT_FALSE(red.decided() || blue.decided());
    const float kingLost = untouched[5] - red.tower("tower_c_r").hitPoints;
    // The limit is what the single blow took plus 300, so sixty shots sent at once may add only
    // less than that.
    EXPECT_LT(kingLost, untouched[5] - shaken[5] + 6 * 50);

    // Bob heals his golem with no heal spell, and then with one.
    const Object& golem = *blue.spawn("cardGolem", {-16, -30}).child(0);
    harness.wait(0.5);
    baseTroop& golemSeen = *copyOfView(red, golem).get<baseTroop>();
    // The golem must be hurt first, as a heal at full health would show nothing.
    golemSeen.decreaseHealth(1000);
    harness.wait(1);
    golem.get<RoomView>()->callAll("GainHealth", 10000.F);
    harness.wait(1);
    EXPECT_EQ(golemSeen.hitPoints, golem.get<baseTroop>()->hitPoints);
    // Still exactly 1000 short on both clients: the owner's call alone heals nothing.
    EXPECT_EQ(golemSeen.hitPoints, golemSeen.maxHitPoints - 1000);
    blue.spawn("cardManaHeal", {-16, -30});
    harness.wait(5);
    EXPECT_EQ(golemSeen.hitPoints, golem.get<baseTroop>()->hitPoints);
    // With the spell beside the golem its health rises, and the line above makes sure that both
    // clients agree on how far.
    EXPECT_GT(golemSeen.hitPoints, golemSeen.maxHitPoints - 1000);
}

/// What `viewer` sees of a unit of the other player's.
Ref<Object> copyOf(const Fighter& viewer, const Object& unit) {
    // Unlike copyOfView this does not wait. It gives an empty Ref while the copy is missing, so a
    // caller can poll it.
    for (const auto& seen : viewer.units()) {
        if (seen->get<RoomView>()->id() == unit.get<RoomView>()->id()) return seen;
    }
    return nullptr;
}

Vec2 ground(Vec3 place) {
    return {place.x, place.z};
}

TEST(Duel, NoPlayerTakesAwayWhatTheOtherHasPlayed) {
    Harness harness;
    Player& ana = contender(harness, "Ana");
    const auto [red, blue] = Duel::between(ana, contender(harness, "Bob"));

    // Ana's client, through its copies, calls off Bob's fireball on her tower and removes his golem.
    const float untouched = red.tower("tower_l_r").hitPoints;
    const Object& fireball = *blue.spawn("cardFireBall", {16, 27}).child(0);
    // Held as a Ref, so that the test can ask later whether the golem still exists.
    const Ref<Object> golem = blue.spawn("cardGolem", {-16, -30}).child(0);
    harness.wait(0.5);
    RoomView& fireballSeen = copyOfView(red, fireball);
    fireballSeen.callAll("destroyMe", fireballSeen.id());
    RoomView& golemSeen = copyOfView(red, *golem);
    golemSeen.callAll("destroy", golemSeen.id());
    harness.wait(3);
    // The tower lost health, so the fireball landed although red had called for its removal.
    EXPECT_LT(blue.tower("tower_l_r").hitPoints, untouched);
    EXPECT_TRUE(golem);

    // A unit that a spring has thrown dies on both clients, whoever's spring it was.
    const Ref<Object> ogre = blue.spawn("cardOgre", {16, -8}).child(0);
    harness.wait(1);
    // The id is kept now, because the ogre cannot be asked for it once it is dead.
    const int ogreView = ogre->get<RoomView>()->id();
    red.spawn("cardTrapSpring", {16, -8});
    harness.wait(6);
    EXPECT_FALSE(ogre);
    EXPECT_FALSE(red.player.service<Rooms>().findView(ogreView));
}

TEST(Duel, AUnitThatJumpsIsSeenWhereItLands) {
    Harness harness;
    // Uses signUp directly, without the delay and loss that contender adds, so that the positions
    // are not blurred by a bad line.
    Player& ana = signUp(harness, "Ana");
    const auto [red, blue] = Duel::between(ana, signUp(harness, "Bob"));

    // A mole digs from its king across the field in a fraction of a second.
    const Object& mole = *blue.spawn("cardMole", {-10, -8}).child(0);
    harness.until([&] { return bool(copyOf(red, mole)); }, "the mole on red's screen", 2);
    const Ref<Object> moleSeen = copyOf(red, mole);
    const ModelView& body = *moleSeen->getInChildren<ModelView>();
    // The model is hidden while the mole digs. Its place is checked at the moment it shows, when a
    // copy still gliding from the king would be far off.
    harness.until([&] { return body.enabled(); }, "the mole to surface", 3);
    EXPECT_LT(glm::distance(ground(moleSeen->position()), Vec2(-10, -8)), 0.5F);

    // A bomb troll steps onto its victim and blows up there.
    red.spawn("cardKnight", {10, -8});
    // The troll starts 11 units from the knight and has to reach it before the blast.
    blue.spawn("cardBombTroll", {10, -19});
    const auto blastOn = [](const Fighter& viewer) { return viewer.player.scene().find("explosion(Clone)"); };
    harness.until([&] { return blastOn(red) && blastOn(blue); }, "the blast on both screens", 6);
    // The blasts are compared with each other and not with a fixed place, as the fight decides
    // where they happen.
    EXPECT_LT(glm::distance(blastOn(red)->position(), blastOn(blue)->position()), 0.5F);
}

class RandomDuel : public testing::TestWithParam<int> {};

TEST_P(RandomDuel, OnABadLineEndsAlike) {
    const std::map<std::string, std::string> opposites{
        {"VICTORY!", "DEFEAT"}, {"DEFEAT", "VICTORY!"}, {"DRAW", "DRAW"}};
    const int seed = GetParam();
    // One seed drives both the harness and the players' choices, so a failing duel can be repeated
    // by its number.
    Harness harness({.seed = static_cast<std::uint64_t>(seed)});
    Random random(seed);
    Player& ana = contender(harness, "Ana");
    Player& bob = contender(harness, "Bob", 100, 60);
    for (const Player* player : {&ana, &bob}) dealRandomDeck(*player, random, 5);

    const auto [red, blue] = Duel::between(ana, bob);
    // Both clients must have a result before play stops, as one may learn of the end later than
    // the other.
    while (!red.decided() || !blue.decided()) {
        playAtRandom(red, random);
        playAtRandom(blue, random);
        harness.wait(0.3);
    }
    // Spells and their spawn outlast the purge.
    harness.wait(60);
    EXPECT_EQ(towerHitPoints(red), towerHitPoints(blue));
    EXPECT_EQ(verdictOf(red), opposites.at(verdictOf(blue)));
}

// The end of Range is exclusive, so the seeds run from 1 to rounds(), and each test is named after
// its seed.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomDuel, testing::Range(1, rounds() + 1), testing::PrintToStringParamName());

}  // namespace
}  // namespace korvane

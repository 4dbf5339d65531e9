/*
 * Plays quests from entry to exit as a signed-up player and checks counters, rewards and the
 * balance afterwards. A test names the quest to the server, enters it through the menu's buttons,
 * then moves the hero by stick and keys until the screen or the game's state shows the expected
 * result. The helpers for walking, riding, hopping and fighting poll the running game, so one step
 * starts only when the one before has been reached. Coins are looked up in the same way in the
 * menu and inside a quest, so what a reading means depends on when it is taken.
 */
#include <gmock/gmock.h>

#include "adventure/adventurer.h"
#include "adventure/quests.h"
#include "engine/scene/screen.h"
#include "server/server.h"
#include "support/players.h"

namespace korvane {
namespace {

struct Quests : testing::Test {
    // The server is told the quest before the menu is tapped, so that the tap leads into this one.
    // A failed ASSERT leaves only begin(); the test body would still run on.
    void begin(std::string_view code) {
        ASSERT_TRUE(harness.server().setNextQuest(code));
        player.tap("btn_adventure");
        player.untilShown("btn_quest_yes");
        player.tap("btn_quest_yes");
        EXPECT_TRUE(player.shown(fmt::format("quest-{}", code)));
    }
    bool finished() const { return player.shown("btn_quest_leave"); }
    void leave() {
        player.tap("btn_quest_leave");
        untilLoggedIn(player);
    }
    // The y of a Vec2 is the ground's z here: {2, 30} sends the hero to x 2, z 30.
    void follow(std::initializer_list<Vec2> way) const {
        for (const Vec2& point : way) hero.runTo(point.x, point.y);
    }
    void board(std::string_view raft, Vec3 landing) const {
        const Object& deck = player.object(raft);
        // Waiting first for the raft to be away lets the second wait catch a fresh arrival;
        // without it the hero could run for a raft that is about to leave. If the raft is already
        // more than 1 away, this ends at once.
        hero.until([&] { return glm::distance(deck.position(), landing) > 1; }, "the raft to leave", 30);
        hero.until([&] { return glm::distance(deck.position(), landing) < 0.4F; }, "the raft", 30);
        hero.runTo(landing.x, landing.z);
    }

    /// From the beach, on foot.
    void conquerTerrace() const {
        follow({{0, 12}, {2, 30}, {0, 41}, {0, 67}, {-1, 85.5F}});
        hero.until(
            [&] {
                hero.steerTo({-1, 0, 91});
                // Jumps are repeated from the ground until one carries the hero up. The terrace
                // lies at about 6.4, so a height over 6 together with z beyond 89 tells a hero on
                // top from one jumping in front of the edge.
                if (hero.grounded() && hero.position().y < 6) hero.press("space");
                return hero.position().y > 6 && hero.position().z > 89;
            },
            "the terrace");
        follow({{0, 91}});
        hero.until([&] { return !hero.fight(22); }, "the terrace to be cleared", 60);
    }

    /// Standing still, whatever the stick did on the way before.
    void placeHero(Vec3 place) const {
        player.stick({0, 0});
        hero.hero().get<Body>()->jumpTo(place);
        hero.wait(0.3);
    }
    // Leaps towards a place and ends at the first foothold, which need not be the place itself; a
    // miss shows only in what the test checks later.
    void hopTo(Vec3 place) const {
        hero.steerTo(place);
        // A hero already on its way up, as after landing on a jellyfish, needs no jump of its own.
        if (hero.hero().get<Body>()->velocity().y < 1) hero.press("space");
        // Gives the hero time to leave the ground; otherwise grounded() could still hold at the
        // first poll and end the hop at once.
        hero.wait(0.2);
        hero.until(
            [&] {
                // Aims short by 0.3 of the velocity to curb overshooting: at a speed of 5 along x,
                // a place at x 10 is steered for as x 8.5.
                hero.steerTo(place - hero.hero().get<Body>()->velocity() * 0.3F);
                return hero.grounded();
            },
            "a foothold", 3);
    }
    void fetch(std::string_view name) const {
        const Object& parcel = player.object(name);
        player.key("left shift", true);
        // The comma steers anew on each poll, then yields whether anything is held; it does not
        // check that this is the named parcel.
        hero.until([&] { return hero.steerTo(parcel.position()), bool(hero.held()); }, name);
        player.key("left shift", false);
    }

    // The order of these three matters: members are built from top to bottom, the player comes out
    // of the harness and the hero is built on the player.
    Harness harness;
    Player& player = signUp(harness, "Ana");
    Adventurer hero{player};
};

TEST_F(Quests, TheWayLeadsFromTheBeachToTheExitAndPickupsAloneAreLost) {
    const int coins = managerOf(player).Coins;
    begin("gc");
    conquerTerrace();
    follow({{0, 105}, {0, 111.5F}});
    board("ferry", {0, 5.3F, 115.6F});
    // The poll gives no input, so the ferry has to carry the hero across; the lift below is ridden
    // in the same way.
    hero.until([&] { return hero.position().z > 129; }, "the crossing");
    follow({{0, 140}, {0, 149}});
    board("lift", {0, 5.4F, 153.6F});
    hero.until([&] { return hero.position().y > 11.9F; }, "the summit");
    follow({{0, 162}});
    hero.until([&] { return !hero.fight(22); }, "the summit to be cleared", 60);
    follow({{0, 176}, {0, 180.6F}});
    EXPECT_GT(managerOf(player).Coins, 10);

    // No button is tapped, as reaching the exit leads back to the menu by itself. The pickups
    // counted just above must then be gone.
    untilLoggedIn(player);
    EXPECT_EQ(managerOf(player).Coins, coins);
    EXPECT_EQ(player.service<Screen>().orientation(), ScreenOrientation::Portrait);
}

TEST_F(Quests, AGemPaysOnTopOfTheMenusBalanceAndThePickups) {
    GameManager& menu = managerOf(player);
    menu.Coins = 777;
    menu.experience = 25;
    menu.playerLevel = 2;
    menu.updateQty();
    const int gems = menu.Gems;

    begin("ga");
    follow({{0, 12}, {-11, 18}});
    int pickedUp = 0;
    hero.until(
        [&] {
            // Inside the quest Coins holds the pickups alone. The last reading before the finish
            // is kept, because the figure on show afterwards includes the old balance and the
            // reward.
            if (!finished()) pickedUp = managerOf(player).Coins;
            hero.steerTo({-11, 0, 28});
            return finished();
        },
        "the gem");
    player.stick({0, 0});
    EXPECT_GT(pickedUp, 0);
    EXPECT_EQ(player.text("rewardedCoins"), "40");

    // The reward stays on show: meanwhile no monster hurts the hero, and what it picks up is the player's too.
    const int hearts = hero.health().currentHealth;
    player.scene().create(player.scene().templateNamed("slime"), hero.position() + Vec3(1.5F, 0, 0));
    hero.wait(3);
    EXPECT_EQ(hero.health().currentHealth, hearts);
    follow({{-16, 28}, {-11, 33}});
    const int shown = std::stoi(player.text("coin_Text"));
    // With 12 picked up, for example, the figure must pass 777 + 40 + 12 = 829, since the walk
    // just made collects more coins after the reward.
    EXPECT_GT(shown, 777 + 40 + pickedUp);
    leave();
    EXPECT_EQ(managerOf(player).Coins, shown);
    EXPECT_EQ(managerOf(player).Gems, gems + 1 + 1);
    EXPECT_EQ(managerOf(player).playerLevel, 2);
    EXPECT_EQ(managerOf(player).experience, 25);
}

TEST_F(Quests, TheMonstersHoldOffOnlyWhileTheRewardIsUp) {
    begin("ga");
    follow({{0, 12}, {-11, 18}});
    hero.until([&] { return hero.steerTo({-11, 0, 28}), finished(); }, "the gem");
    player.stick({0, 0});
    const auto slimeBeside = [&] {
        // Clears away the other monsters, so that the hearts tell of this one slime.
        for (const auto& monster : player.scene().findAllByTag("Enemy")) monster->remove();
        player.scene().create(player.scene().templateNamed("slime"), hero.position() + Vec3(1.5F, 0, 0));
    };

    slimeBeside();
    const int hearts = hero.health().currentHealth;
    hero.wait(3);
    EXPECT_EQ(hero.health().currentHealth, hearts);

    player.tap("btn_quest_close");
    EXPECT_FALSE(player.shown("questMessagePanel"));
    // The same setup must now cost hearts, which also proves that the slime in the first half
    // could have hurt the hero.
    slimeBeside();
    hero.until([&] { return hero.health().currentHealth < hearts; }, "the slime's attack", 3);
    player.tap("btn_leave");
    untilLoggedIn(player);
}

TEST_F(Quests, EveryEntryToTheDropOffIsADeliveryAndDropsTheParcel) {
    begin("dc");
    EXPECT_FALSE(player.shown("boxes"));
    // The drop-off takes in {9, 18} but not {3, 18}. Passing through counts as a delivery even
    // with empty hands.
    follow({{0, 12}, {9, 18}, {3, 18}});
    EXPECT_EQ(player.text("counterAmt"), "1");

    hero.until([&] { return !hero.fight(9); }, "the end of the fight", 60);
    fetch("parcel1");
    follow({{3, 18}, {9, 18}});
    EXPECT_FALSE(hero.held());
    EXPECT_EQ(player.text("counterAmt"), "2");
    EXPECT_FALSE(finished());

    // Staying inside adds nothing, hence the step out and back; this third entry ends the quest.
    follow({{3, 18}, {9, 18}});
    EXPECT_TRUE(finished());
}

TEST_F(Quests, TheMonstersOnTheWayMakeAShortHunt) {
    begin("ka");
    for (const Vec2& ground : {Vec2(0, 12), Vec2(2, 30), Vec2(0, 41), Vec2(0, 67), Vec2(-1, 80)}) {
        if (finished()) break;
        follow({ground});
        // finished() is asked first, so the hero stops fighting as soon as the last kill needed is
        // counted.
        hero.until([&] { return finished() || !hero.fight(12); }, "the end of the fight", 60);
    }
    EXPECT_TRUE(finished()) << player.text("counterAmt");
}

TEST_F(Quests, TheIslandHoldsMonstersForTheLongestHunt) {
    begin("kc");
    const Vec3 grounds[] = {{0, 2.6F, 14},  {2, 2.6F, 28},  {4, 2.6F, 37},   {-17, 3.6F, 50},
                            {16, 3.6F, 50}, {-3, 2.6F, 70}, {9, 2.6F, 77},   {-6, 2.6F, 83},
                            {0, 6.4F, 93},  {0, 6.4F, 98},  {0, 12.1F, 166}, {0, 12.1F, 172}};
    for (const Vec3& ground : grounds) {
        placeHero(ground);
        hero.until([&] { return finished() || !hero.fight(10); }, "the end of the fight", 60);
    }
    // A brute may have sent the hero back to the checkpoint, but its own wounds stay.
    for (const char* name : {"brute1", "brute2"}) {
        const Ref<Object> brute = player.scene().find(name);
        // The reference turns false once the brute is gone, perhaps already in the rounds above,
        // and is tested before its position is read. Each new attempt starts from where the brute
        // stands by then.
        for (int attempt = 0; brute && attempt < 4; ++attempt) {
            placeHero(brute->position() - axis::forward * 5.F);
            hero.until([&] { return !brute || !hero.fight(10); }, name, 60);
        }
    }
    EXPECT_TRUE(finished()) << player.text("counterAmt") << " and " << player.text("bossAmt");
}

TEST_F(Quests, SixBouncesOnAJellyfishMakeACombo) {
    begin("cc");
    conquerTerrace();
    follow({{0, 105}, {11, 107}});
    hero.until([&] { return hero.grounded(); }, "a foothold");
    hero.wait(0.3);
    const Object& jellyfish = player.object("jellyfish1");
    hero.steerTo(jellyfish.position());
    // This is the only jump pressed; the later bounces come from the jellyfish, while the steering
    // below keeps the hero over it.
    hero.press("space");
    hero.until(
        [&] {
            hero.steerTo(jellyfish.position() - hero.hero().get<Body>()->velocity() * 0.3F);
            return finished();
        },
        "six bounces", 12);
}

TEST_F(Quests, AllTenGemsCanBeReached) {
    begin("gc");
    hero.wait(4);
    follow({{-13, 0}});
    for (const Vec3& place : {Vec3(-19.5F, 0, 0), Vec3(-25, 0, -1)}) hopTo(place);
    follow({{-26, -1}});
    EXPECT_EQ(player.text("counterAmt"), "1");

    placeHero({11, 6.4F, 107});
    // The jellyfish are the stepping stones to gem9. Each position is read just before its hop.
    for (const char* name : {"jellyfish1", "jellyfish2", "jellyfish3", "gem9"}) hopTo(player.object(name).position());
    hero.wait(0.5);
    EXPECT_EQ(player.text("counterAmt"), "2");

    placeHero({6, 2.6F, 39.5F});
    hero.wait(0.3);
    for (const char* name : {"floatingCrate1", "floatingCrate2", "floatingCrate3"})
        hopTo(player.object(name).position());
    hero.wait(0.5);
    EXPECT_EQ(player.text("counterAmt"), "3");

    // The others, each from the nearest stretch of the way.
    const std::pair<const char*, Vec3> detours[] = {
        {"gem2", {-11, 2.6F, 18}}, {"gem3", {4, 2.6F, 24}}, {"gem5", {-17, 2.6F, 39}}, {"gem6", {12, 2.6F, 69}},
        {"gem7", {-3, 2.6F, 76}},  {"gem8", {0, 6.4F, 96}}, {"gem10", {0, 12.1F, 166}}};
    // Three gems are in by now and these seven make ten, the count that ends the quest.
    for (const auto& [name, start] : detours) {
        const Ref<Object> gem = player.object(name);
        placeHero(start);
        hero.until(
            [&] {
                if (gem) hero.steerTo(gem->position());
                if (hero.grounded()) hero.press("space");
                return !gem;
            },
            name);
    }
    EXPECT_TRUE(finished());
}

TEST_F(Quests, EachEndsAtItsCountAndPaysOnce) {
    struct Case {
        const char* code;
        const char* event;
        int count;
        int bosses = 0;
    };
    const Case cases[] = {{"ka", "enemy", 5},    {"kb", "enemy", 10, 1}, {"kc", "enemy", 15, 2},
                          {"ca", "combo", 2},    {"cb", "combo", 4},     {"da", "delivery", 1},
                          {"db", "delivery", 2}, {"gb", "gather", 5},    {"gc", "gather", 10}};
    for (const auto& [code, event, count, bosses] : cases) {
        // Read anew for each quest, as the ones before have already paid into the same account.
        const int coins = managerOf(player).Coins;
        begin(code);
        EXPECT_EQ(player.shown("counterBoss"), bosses > 0) << code;
        const auto quest = questManager::of(player.scene());
        for (int i = 0; i < bosses; ++i) quest->setCounter("boss");
        // Counting from 1 stops one short: "ka" gets four enemies and must still be open. The two
        // calls further down reach five and then go past it, and the exact balance shows that the
        // second one paid nothing.
        for (int i = 1; i < count; ++i) quest->setCounter(event);
        EXPECT_FALSE(finished()) << code;
        for (int i = 0; i < 2; ++i) quest->setCounter(event);
        leave();
        EXPECT_EQ(managerOf(player).Coins, coins + player.app().content().table("quests")[code]["coins"].integer())
            << code;
    }
}

}  // namespace
}  // namespace korvane

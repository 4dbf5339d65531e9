#include <gmock/gmock.h>

#include "adventure/adventurer.h"
#include "adventure/quests.h"
#include "engine/scene/screen.h"
#include "server/server.h"
#include "support/players.h"

namespace korvane {
namespace {

struct Quests : testing::Test {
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
    void follow(std::initializer_list<Vec2> way) const {
        for (const Vec2& point : way) hero.runTo(point.x, point.y);
    }
    void board(std::string_view raft, Vec3 landing) const {
        const Object& deck = player.object(raft);
        hero.until([&] { return glm::distance(deck.position(), landing) > 1; }, "the raft to leave", 30);
        hero.until([&] { return glm::distance(deck.position(), landing) < 0.4F; }, "the raft", 30);
        hero.runTo(landing.x, landing.z);
    }

    Harness harness;
    Player& player = signUp(harness, "Ana");
    Adventurer hero{player};
};

TEST_F(Quests, TheWayLeadsFromTheBeachToTheExitAndPickupsAloneAreLost) {
    const int coins = managerOf(player).Coins;
    begin("gc");
    follow({{0, 12}, {2, 30}, {0, 41}, {0, 67}, {-1, 85.5F}});
    hero.until(
        [&] {
            hero.steerTo({-1, 0, 91});
            if (hero.grounded() && hero.position().y < 6) hero.press("space");
            return hero.position().y > 6 && hero.position().z > 89;
        },
        "the terrace");
    follow({{0, 91}});
    hero.until([&] { return !hero.fight(22); }, "the terrace to be cleared", 60);
    follow({{0, 105}, {0, 111.5F}});
    board("ferry", {0, 5.3F, 115.6F});
    hero.until([&] { return hero.position().z > 129; }, "the crossing");
    follow({{0, 140}, {0, 149}});
    board("lift", {0, 5.4F, 153.6F});
    hero.until([&] { return hero.position().y > 11.9F; }, "the summit");
    follow({{0, 162}});
    hero.until([&] { return !hero.fight(22); }, "the summit to be cleared", 60);
    follow({{0, 176}, {0, 180.6F}});
    EXPECT_GT(managerOf(player).Coins, 10);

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
            if (!finished()) pickedUp = managerOf(player).Coins;
            hero.steerTo({-11, 0, 28});
            return finished();
        },
        "the gem");
    player.stick({0, 0});
    EXPECT_GT(pickedUp, 0);
    EXPECT_EQ(player.text("rewardedCoins"), "40");
    leave();
    EXPECT_EQ(managerOf(player).Coins, 777 + 40 + pickedUp);
    EXPECT_EQ(managerOf(player).Gems, gems + 1 + 1);
    EXPECT_EQ(managerOf(player).playerLevel, 2);
    EXPECT_EQ(managerOf(player).experience, 25);
}

TEST_F(Quests, ADeliveryNeedsACrate) {
    begin("da");
    EXPECT_FALSE(player.shown("boxes"));
    follow({{0, 12}, {9, 18}, {0, 13}});
    EXPECT_FALSE(finished());

    const Object& parcel = player.object("parcel1");
    player.key("left shift", true);
    hero.until([&] { return hero.steerTo(parcel.position()), bool(hero.held()); }, "the parcel");
    player.key("left shift", false);
    follow({{9, 18}});
    EXPECT_TRUE(finished());
    EXPECT_FALSE(hero.held());
}

TEST_F(Quests, FiveSlimesAreHunted) {
    begin("ka");
    for (const Vec2& stop : {Vec2(0, 14), Vec2(2, 28), Vec2(0, 39), Vec2(0, 68), Vec2(0, 76)}) {
        if (finished()) break;
        follow({stop});
        hero.until([&] { return finished() || !hero.fight(9); }, "the end of the fight", 60);
    }
    EXPECT_TRUE(finished());
    EXPECT_EQ(player.text("counterAmt"), "05");
}

TEST_F(Quests, SixBouncesOnAJellyfishMakeACombo) {
    begin("cc");
    hero.hero().get<Body>()->jumpTo({11, 6.4F, 107});
    hero.wait(0.3);
    const Object& jellyfish = player.object("jellyfish1");
    hero.steerTo(jellyfish.position());
    hero.press("space");
    hero.until(
        [&] {
            hero.steerTo(jellyfish.position() - hero.hero().get<Body>()->velocity() * 0.3F);
            return finished();
        },
        "six bounces", 12);
}

TEST_F(Quests, TheGemsOffTheShoreCanBeReached) {
    begin("gb");
    const auto hopTo = [&](Vec3 place) {
        hero.steerTo(place);
        if (hero.hero().get<Body>()->velocity().y < 1) hero.press("space");
        hero.wait(0.2);
        hero.until(
            [&] {
                hero.steerTo(place - hero.hero().get<Body>()->velocity() * 0.3F);
                return hero.grounded();
            },
            "a foothold", 3);
    };
    hero.wait(4);
    follow({{-13, 0}});
    for (const Vec3& place : {Vec3(-19.5F, 0, 0), Vec3(-25, 0, -1)}) hopTo(place);
    follow({{-26, -1}});
    EXPECT_EQ(player.text("counterAmt"), "1");

    hero.hero().get<Body>()->jumpTo({11, 6.4F, 107});
    hero.wait(0.3);
    for (const char* name : {"jellyfish1", "jellyfish2", "jellyfish3", "gem9"}) hopTo(player.object(name).position());
    hero.wait(0.5);
    EXPECT_EQ(player.text("counterAmt"), "2");
}

TEST_F(Quests, EachEndsAtItsCountAndPaysOnce) {
    struct Case {
        const char* code;
        const char* event;
        int count;
        int bosses = 0;
    };
    const Case cases[] = {{"kb", "enemy", 10, 1}, {"kc", "enemy", 15, 2}, {"ca", "combo", 2},  {"cb", "combo", 4},
                          {"db", "delivery", 2},  {"dc", "delivery", 3},  {"gb", "gather", 5}, {"gc", "gather", 10}};
    for (const auto& [code, event, count, bosses] : cases) {
        const int coins = managerOf(player).Coins;
        begin(code);
        EXPECT_EQ(player.shown("counterBoss"), bosses > 0) << code;
        const auto quest = questManager::of(player.scene());
        for (int i = 0; i < bosses; ++i) quest->setCounter("boss");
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

/*
 * Plays whole training battles, from signing up to the result dialog and back to the menu. A turn
 * function, which may do nothing, play sensibly or play at random, is called every half second of
 * game time until the battle is decided. Then the dialog is checked and closed, and the player's
 * saved state is read in the menu. Tests of overtime and of repeated battles fell towers by hand
 * instead of playing. The random battles run twice for each seed and must end alike.
 */
#include <map>

#include <gtest/gtest.h>

#include "battle/trainer.h"
#include "engine/content/codec.h"
#include "engine/ui/slider.h"
#include "platform/dialogs.h"
#include "support/battles.h"
#include "units/troops/troop.h"

namespace korvane {
namespace {

Ref<Object> foremostIntruder(const Fighter& fighter) {
    Ref<Object> foremost;
    for (const auto& unit : fighter.units()) {
        // Red advances towards negative z, so the lowest z is the furthest in. The bound starts at
        // 0, which leaves out units that have not crossed the middle: of z 3, -4 and -10 the last
        // is chosen. With none across, the result is an empty reference.
        if (unit->layer() == redUnitLayer && unit->position().z < (foremost ? foremost->position().z : 0))
            foremost = unit;
    }
    return foremost;
}

/// Meets an intruder under the towers' cover, and otherwise saves up and pushes in one lane.
void playSensibly(const Fighter& fighter) {
    const Ref<Object> intruder = foremostIntruder(fighter);
    // Without an intruder nothing is played below 9 mana, so that a push has several cards behind
    // it.
    if (!intruder && fighter.mana() < 9) return;

    for (int slot = 1; slot <= Fighter::handSize; ++slot) {
        if (!affords(fighter, slot)) continue;
        if (fighter.card(slot).get<infoHolder>().ismagic) {
            // Spells are kept for the towers, so an intruder is met with a troop or building, or
            // not at all this turn.
            if (intruder) continue;
            // Aims at the side tower while it stands, and at the king behind it afterwards.
            fighter.place(slot, fighter.tower("tower_l_r").fallen() ? Vec2(0, 37) : Vec2(16, 27));
        } else {
            // Defends nearer to the centre than the intruder walks: one at x 16 is met at x 11.2.
            fighter.place(slot, intruder ? Vec2(intruder->position().x * 0.7F, -16) : Vec2(16, -6));
        }
        // One attempt a turn, whether or not the place was accepted.
        return;
    }
}

void playToTheEnd(const Fighter& fighter, const std::function<void()>& turn) {
    while (!fighter.decided()) {
        turn();
        fighter.player.harness.wait(0.5);
    }
}

/// Checks the dialog, and leaves by it.
void expectResult(const Fighter& fighter, std::string_view title) {
    Player& player = fighter.player;
    player.harness.wait(1.1);
    EXPECT_EQ(player.text("winMessage/window/label"), title);
    // Training moves no trophies, whoever wins: the dialog shows 0, and the saved tp is still 0 in
    // the menu.
    EXPECT_EQ(player.text("amtTrophies"), "0");
    EXPECT_TRUE(fighter.units().empty());
    // Five more seconds give the trainer time to play again if it were still running.
    player.harness.wait(5);
    EXPECT_TRUE(fighter.units().empty()) << "the trainer has stopped";

    player.tap("btn_result_close");
    untilLoggedIn(player);
    EXPECT_EQ(stateOf(player).tp, 0);
}

TEST(Training, AnIdlePlayerLoses) {
    for (int seed = 1; seed <= rounds(1); ++seed) {
        SCOPED_TRACE(seed);
        Harness harness({.seed = static_cast<std::uint64_t>(seed)});
        const Fighter fighter = train(signUp(harness, "Ana"));
        playToTheEnd(fighter, [] {});

        EXPECT_EQ(fighter.player.text("winName"), "Trainer Oskeld");
        expectResult(fighter, "DEFEAT");
        EXPECT_EQ(stateOf(fighter.player).wins, 0);
    }
}

TEST(Training, ASensiblePlayerWins) {
    for (int seed = 1; seed <= rounds(1); ++seed) {
        SCOPED_TRACE(seed);
        Harness harness({.seed = static_cast<std::uint64_t>(seed)});
        const Fighter fighter = train(signUp(harness, "Ana"));
        playToTheEnd(fighter, [&] { playSensibly(fighter); });

        EXPECT_EQ(fighter.player.text("winName"), "Ana");
        expectResult(fighter, "VICTORY!");
        EXPECT_EQ(stateOf(fighter.player).wins, 1);
        // A training win counts among the wins, but its crowns are not saved.
        EXPECT_EQ(stateOf(fighter.player).crowns, 0);
    }
}

TEST(Training, EqualCrownsBringOvertimeAndThenADraw) {
    Harness harness;
    const Fighter fighter = train(signUp(harness, "Ana"));
    Player& player = fighter.player;
    // With the trainer off, only the two towers felled below change the score, which stands at one
    // crown each.
    player.get<Trainer>("TrainerAI").setEnabled(false);
    const auto untilClock = [&](std::string_view time) {
        harness.until([&] { return player.text("minutes") == time; }, time);
    };
    const auto manaWithinNineSeconds = [&] {
        // Starting from empty makes the result the gain alone. The normal rate is one mana in two
        // seconds, 4.5 in nine, and double mana would bring 9, the upper end of what is accepted
        // later.
        player.get<Slider>("Slider").setValue(0);
        harness.wait(9);
        return fighter.mana();
    };
    fell(fighter.tower("tower_l_r"));
    fell(fighter.tower("tower_r_b"));

    EXPECT_NEAR(manaWithinNineSeconds(), 4.5, 0.5);
    untilClock("0:58");
    EXPECT_TRUE(player.shown("doubleMana"));
    EXPECT_NEAR(manaWithinNineSeconds(), 8.5, 0.5);
    untilClock("0:01");
    EXPECT_EQ(player.text("timerText"), "1");

    // With the crowns equal the clock starts again at 1:00, and the countdown text of the last
    // seconds is cleared.
    harness.script("wait 1\nexpect 1:00 text minutes\nexpect \"\" text timerText");
    EXPECT_TRUE(player.shown("otMessage"));
    untilClock("0:01");
    EXPECT_FALSE(fighter.decided());
    untilClock("0:00");
    expectResult(fighter, "DRAW");
    EXPECT_EQ(stateOf(player).wins, 0);
}

TEST(Training, InOvertimeTheFirstTowerDecidesOnce) {
    Harness harness;
    const Fighter fighter = Fighter::inTraining(harness);
    fighter.player.untilShown("otMessage");

    // The first tower decides for blue. The other two, blue's own king among them, fall after the
    // decision and must change neither the single crown nor the win.
    for (const char* tower : {"tower_r_r", "tower_c_r", "tower_c_b"}) fell(fighter.tower(tower));
    EXPECT_EQ(fighter.player.text("winMessage/window/label"), "VICTORY!");
    EXPECT_EQ(fighter.player.text("crowns-blue"), "1");
    EXPECT_EQ(stateOf(fighter.player).wins, 1);
}

TEST(Training, StaysOpenAfterBattlesInARow) {
    Harness harness;
    Player& ana = signUp(harness, "Ana");
    // As for a player who has never answered the rating prompt: the sign-up was the menu's first load.
    ana.service<Preferences>().setInteger(preference::neverRate, 0);
    ana.service<Preferences>().setInteger(preference::timesLaunched, 1);
    for (int battle = 1; battle <= 6; ++battle) {
        SCOPED_TRACE(battle);
        const Fighter fighter = train(ana);
        fell(fighter.tower("tower_c_r"));
        ana.untilShown("btn_result_close");
        ana.tap("btn_result_close");
        untilLoggedIn(ana);

        // The fifth load of the menu asks for a rating, over the Training button, until it is answered.
        const bool asked = !ana.service<Dialogs>().waiting().empty();
        // The sign-up was load 1 and each return from a battle adds one, so battle 4 brings the
        // fifth load.
        EXPECT_EQ(asked, battle == 4);
        if (!asked) continue;
        // The prompt covers the button until it is answered, and once answered it must not come
        // back after battles 5 and 6.
        EXPECT_THROW(ana.tap("btn_training"), DriveError);
        ana.tap("btn_alert2");
    }
    EXPECT_EQ(stateOf(ana).wins, 6);
}

/// Notices a troop that has neither moved nor been in range of its target for ten seconds.
class StuckWatch {
public:
    void look(const Fighter& fighter) {
        const double now = fighter.player.app().clock().now();
        for (const auto& unit : fighter.units()) {
            const Ref<TroopBehaviour> troop = unit->get<TroopBehaviour>();
            if (!troop || unit->tag() == tags::building) continue;
            const bool excused = troop->distanceToTarget < troop->attackRange || troop->frozen.inForce();
            // The first look at a unit makes its entry; later looks find the same one, with the
            // place and time where it last counted as moving.
            Stand& stand = stands.try_emplace(unit->id(), Stand{unit->position(), now}).first->second;
            // Distance is taken from the stored place and not from the last look, so slow walking
            // counts: at 0.3 a look, the fourth reaches 1.2 and starts the ten seconds afresh.
            // Being in range or frozen does so at once.
            if (glm::distance(stand.place, unit->position()) > 1 || excused) stand = {unit->position(), now};
            ASSERT_LT(now - stand.since, 10) << unit->name() << " at " << asText(unit->position());
        }
    }

private:
    struct Stand {
        Vec3 place;
        double since;
    };

    std::map<std::uint64_t, Stand> stands;
};

/// What the battle has come to: the towers, and when it ended.
std::pair<std::vector<float>, std::string> randomBattle(std::uint64_t seed) {
    Harness harness({.seed = seed});
    Random random(seed);
    Player& player = signUp(harness, "Ana");
    // Deck and moves draw on one generator, in this order, and the harness has the same seed, so a
    // second run makes the same choices.
    dealRandomDeck(player, random, 1);
    const Fighter fighter = train(player);

    StuckWatch watch;
    playToTheEnd(fighter, [&] {
        playAtRandom(fighter, random);
        // A failed ASSERT only leaves look, and the battle goes on. This keeps one stuck troop
        // from being reported every turn.
        if (!testing::Test::HasFatalFailure()) watch.look(fighter);
    });
    return {towerHitPoints(fighter), player.text("minutes")};
}

TEST(Training, RandomBattlesRunCleanAndRepeat) {
    for (int seed = 1; seed <= rounds(); ++seed) {
        SCOPED_TRACE(seed);
        EXPECT_EQ(randomBattle(seed), randomBattle(seed));
    }
}

}  // namespace
}  // namespace korvane

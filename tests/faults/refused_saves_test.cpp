// What the menu showed credited is kept, or the player is told that it was not: saves that fail at quit, that the
// backend refuses for good, and a journal that the disk has damaged.
#include <atomic>

#include <gmock/gmock.h>

#include "collection/chests/chest_slot.h"
#include "collection/chests/chests.h"
#include "platform/dialogs.h"
#include "platform/storage/journal.h"
#include "support/battles.h"
#include "support/faulty_proxy.h"

namespace korvane {
namespace {

using rules::ChestKind;
using Fault = FaultyProxy::Fault;
using testing::HasSubstr;

constexpr std::string_view saveAddress = "/save/step";

// A snapshot that can be compared as a whole before and after a login. The order matters to
// callers: std::get<2> is the trophies and std::get<3> the wins.
auto belongings(const Player& player) {
    const GameManager& gm = managerOf(player);
    std::vector<std::string> slots;
    // Every way of marking a slot as empty becomes "", so two snapshots do not differ merely in
    // how they say it.
    for (const auto& slot : gm.chests.slots)
        slots.push_back(rules::isEmptyChestSlot(slot->typeofChest) ? "" : slot->typeofChest);
    return std::tuple(gm.Coins, gm.Gems, stateOf(player).tp, stateOf(player).wins, gm.cardsQty, slots);
}

std::string alertTitle(const Player& player) {
    const auto& alerts = player.service<Dialogs>().waiting();
    return alerts.empty() ? "" : alerts.front().title;
}

// The wait comes before each tap and not after it, so the caller's next line sees the game right
// after the last tap.
void tap(Player& player, std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) {
        player.harness.wait(1.3);
        player.tap(name);
    }
}

/// Ana, at the menu, with 1000 coins, Skelly on offer in the shop and a normal chest unlocked in slot A.
Player& anaWithChestAndOffer(Harness& game) {
    return closeLevelUp(changeAccount(signUp(game, "Ana"), [&](server::Account& account) {
        account.coins = 1000;
        account.shopOffers[0] = "cardSkelly";
        // Five hours ahead on the server's own clock, so the offer set above is not replaced
        // during the test.
        account.shopRenewsAt = game.server().clock().now() + std::chrono::hours(5);
        account.chests = {ChestKind::Normal};
        account.unlockingSlot = 0;
    }));
}

/// Refuses every step while `refusing` is above 0, which each refusal lowers.
FaultyProxy::Rule refusingSteps(std::atomic<int>& refusing) {
    // The address is compared first, so other requests, such as a login, neither fail nor use up
    // the count. fetch_sub gives the value before it is lowered: with 1, the first step sees 1 and
    // is refused, and the second sees 0 and passes. The rule keeps a reference, so the counter
    // must outlive the proxy.
    return [&refusing](int, const std::string& address) {
        return address == saveAddress && refusing.fetch_sub(1) > 0 ? Fault::refuse : Fault::none;
    };
}

TEST(FailedSaves, AStepThatFailsAtQuitIsNeverOvertakenByALaterOne) {
    using Belongings = decltype(belongings(std::declval<Player&>()));
    // After a purchase whose save fails, the second step, and what the game shows of it.
    const std::pair<const char*, std::function<void(Harness&, Player & ana, Belongings & shown)>> laterSteps[] = {
        {"a chest opened",
         [](Harness& game, Player& ana, Belongings& shown) {
             tap(ana, {"nav_battle", "chestUnlockA"});
             game.wait(2);
             // Opening a chest can change several of the belongings at once, so the whole snapshot
             // is taken anew.
             shown = belongings(ana);
         }},
        {"a won battle",
         [](Harness& game, Player& ana, Belongings& shown) {
             tap(ana, {"nav_battle"});
             const auto [red, blue] = Duel::between(game.player("Ben"), ana);
             fell(blue.tower("tower_c_r"));
             game.until([&] { return ana.shown("btn_result_close"); }, "the result");
             // Only the trophies and wins are taken from the battle. The rest of the snapshot
             // stays as the menu showed it after the purchase.
             std::get<2>(shown) = stateOf(ana).tp;
             std::get<3>(shown) = stateOf(ana).wins;
             // The next login deals the won chest into the first empty slot, beside the unopened one.
             std::get<std::vector<std::string>>(shown).at(1) = "won";
             game.player("Ana");
         }},
    };
    for (const auto& [name, take] : laterSteps) {
        SCOPED_TRACE(name);
        Harness game;
        signUp(game, "Ben");
        Player& ana = anaWithChestAndOffer(game);
        // More than the steps that any of these tests can send, so in effect every save fails
        // until the test lowers it.
        std::atomic<int> refusing = 1'000'000;
        FaultyProxy proxy(ana.service<Http>(), refusingSteps(refusing));
        tap(ana, {"nav_shop", "btn_buy1"});
        Belongings shown = belongings(ana);
        take(game, ana, shown);
        game.wait(4);
        // With fewer than two kept steps there would be nothing to overtake, and the test would
        // prove nothing.
        ASSERT_GT(ana.service<Journal>().all().size(), 1U);

        // At quit the first kept step fails once more, and the next one reaches the backend.
        refusing = 1;
        game.quit();
        // The proxy is told only after the quit, because the client still sends its kept steps
        // while it is quitting.
        proxy.clientEnded();
        Belongings kept = belongings(untilLoggedIn(game.player("Ana")));
        std::string& second = std::get<std::vector<std::string>>(kept).at(1);
        // The kind of the won chest is not known beforehand, so any chest in the second slot
        // counts as "won". An empty slot stays "" and fails the comparison.
        if (!second.empty() && std::get<std::vector<std::string>>(shown).at(1) == "won") second = "won";
        EXPECT_EQ(kept, shown);
    }
}

TEST(RefusedSaves, AStepRefusedForGoodIsToldInEitherLanguageAndNotRepeated) {
    const struct {
        long status;
        const char* language;
        const char* told;
    } cases[] = {
        {400, "English", "your last change to your cards, coins, gems and trophies"},
        {403, "Spanish", "tu último cambio en tus cartas, monedas, gemas y trofeos"},
        {404, "English", "your last change to your cards, coins, gems and trophies"},
    };
    for (const auto& refusal : cases) {
        SCOPED_TRACE(refusal.status);
        Harness game;
        Player& ana = anaWithChestAndOffer(game);
        // Set before the login below, so that the scenes loaded from then on use this language.
        ana.service<Preferences>().setText(preference::language, refusal.language);
        const auto before = belongings(logInAgain(ana));
        {
            std::atomic<int> refusing = 1'000'000;
            const FaultyProxy proxy(ana.service<Http>(), refusingSteps(refusing), refusal.status);
            tap(ana, {"nav_shop", "btn_buy1"});
            game.wait(40);  // Longer than the longest pause between repeats.
            // A single request in all that time shows that the step was given up after its first
            // refusal.
            EXPECT_EQ(std::ranges::count(proxy.paths(), saveAddress), 1);
        }
        EXPECT_TRUE(ana.service<Journal>().empty());
        EXPECT_THAT(ana.text("alertText"), HasSubstr(refusal.told));
        ana.tap("btn_alert1");
        // The proxy is gone by now, so this login shows what the backend holds: the refused
        // purchase has been undone, and the player is not told a second time.
        EXPECT_EQ(belongings(untilLoggedIn(ana)), before);
        EXPECT_EQ(alertTitle(ana), "");
    }
}

TEST(RefusedSaves, ARefusalBetweenTwoScenesIsToldAtTheMenu) {
    Harness game;
    Player& ana = anaWithChestAndOffer(game);
    const auto before = belongings(ana);
    std::atomic<int> refusing = 1'000'000;
    std::optional<FaultyProxy> proxy;
    // This first proxy fails the step in the ordinary way, so the step is kept and will be
    // repeated. Its successor below answers with 403, which is final.
    proxy.emplace(ana.service<Http>(), refusingSteps(refusing));
    tap(ana, {"nav_shop", "btn_buy1"});
    game.wait(0.1);

    // The step's next repeat comes while the boot scene, which has no controller, is on the screen.
    proxy.reset();
    proxy.emplace(ana.service<Http>(), refusingSteps(refusing), 403);
    ana.scene().load(scenes::boot);
    ana.untilShown("alert");
    EXPECT_EQ(alertTitle(ana), "Not saved");
    ana.tap("btn_alert1");
    EXPECT_EQ(belongings(untilLoggedIn(ana)), before);
    EXPECT_EQ(alertTitle(ana), "");
}

TEST(FailedSaves, TheLoginSaysThatItWaitsForTheKeptSteps) {
    Harness game;
    Player& ana = anaWithChestAndOffer(game);
    std::atomic<int> refusing = 1'000'000;
    {
        const FaultyProxy proxy(ana.service<Http>(), refusingSteps(refusing));
        tap(ana, {"nav_shop", "btn_buy1"});
        // What the menu shows after the purchase, although the backend has not taken it yet. The
        // login at the end must give the same number.
        const int coins = managerOf(ana).Coins;
        ana.scene().load(scenes::boot);
        game.until([&] { return ana.shown("loadingText") && ana.text("loadingText") == "Saving your last changes..."; },
                   "the wait for the saves");
        ana.untilShown("alert");
        EXPECT_THAT(ana.text("alertText"), HasSubstr("Your last changes have not reached the server yet"));

        // Must come before the tap: the proxy is still in the way, and from 0 on it lets the steps
        // through.
        refusing = 0;
        ana.tap("btn_alert1");
        EXPECT_EQ(managerOf(untilLoggedIn(ana)).Coins, coins);
    }
}

TEST(FailedSaves, AJournalThatTheDiskDamagedIsToldOf) {
    // A file cut in half, one with a single bit flipped in the middle, and one with nothing left
    // in it.
    const std::function<void(std::string&)> damages[] = {
        [](std::string& bytes) { bytes.resize(bytes.size() / 2); },
        [](std::string& bytes) { bytes[bytes.size() / 2] ^= 0x01; },
        [](std::string& bytes) { bytes.clear(); },
    };
    for (const auto& damage : damages) {
        Harness game;
        Player& ana = anaWithChestAndOffer(game);
        const auto before = belongings(ana);
        std::atomic<int> refusing = 1'000'000;
        FaultyProxy proxy(ana.service<Http>(), refusingSteps(refusing));
        tap(ana, {"nav_shop", "btn_buy1"});
        // Every save has been refused, so the purchase now exists only in the journal. The file is
        // damaged while no client has it in use.
        game.quit();
        proxy.clientEnded();

        const Path journal = game.folder() / "Ana" / "journal";
        std::string bytes = readFile(journal).value();
        damage(bytes);
        ASSERT_TRUE(writeFileAtomically(journal, bytes));
        Player& again = game.player("Ana");
        again.untilShown("alert");
        EXPECT_EQ(alertTitle(again), "Changes lost");
        again.tap("btn_alert1");
        // The purchase was lost with the journal, so the player is back at the belongings from
        // before it, and the alert does not return.
        EXPECT_EQ(belongings(untilLoggedIn(again)), before);
        EXPECT_EQ(alertTitle(again), "");
    }
}

}  // namespace
}  // namespace korvane

// Whatever stops the game between two saves, a chest, a purchase or a win counts once or not at all.
#include <csignal>

#include <gmock/gmock.h>

#include "adventure/quests.h"
#include "collection/chests/chest_slot.h"
#include "social/chat/chat_text_entry.h"
#include "support/battles.h"
#include "support/faulty_proxy.h"
#include "units/contract.h"

namespace korvane {
namespace {

using rules::ChestKind;
using Fault = FaultyProxy::Fault;
using std::chrono::hours;

constexpr std::string_view saveAddress = "/save/step";

/// All that the player holds, as the menu shows it after a login.
auto belongings(const Player& player) {
    const GameManager& gm = managerOf(player);
    const GlobalControl& state = stateOf(player);
    std::vector<std::string> slots;
    for (const auto& slot : gm.chests.slots)
        slots.push_back(rules::isEmptyChestSlot(slot->typeofChest) ? "" : slot->typeofChest);
    return std::tuple(gm.Coins, gm.Gems, state.crowns, state.tp, gm.cardsQty, gm.cardsLevel, slots);
}
using Belongings = decltype(belongings(std::declval<Player&>()));

void tap(Player& player, std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) {
        player.harness.wait(1.3);
        player.tap(name);
    }
}

struct EconomyStep {
    const char* name;
    std::function<void(server::Account&, server::Moment now)> given;
    std::function<void(Harness&, Player& ana)> take;
};

int cardIndex(std::string_view key) {
    return rules::Catalogue::load().indexOf(key).value();
}

const EconomyStep steps[] = {
    {"a chest opened by its timer",
     [](server::Account& account, server::Moment) {
         account.chests = {ChestKind::Normal};
         account.unlockingSlot = 0;
     },
     [](Harness&, Player& ana) { tap(ana, {"chestUnlockA"}); }},
    {"a chest opened with gems while another unlocks",
     [](server::Account& account, server::Moment now) {
         account.chests = {ChestKind::Normal, ChestKind::Big};
         account.unlockingSlot = 0;
         account.unlockEndsAt = now + hours(10);
     },
     [](Harness&, Player& ana) {
         tap(ana, {"chestUnlockB", "btn_open_now"});
     }},
    {"the crown chest", [](server::Account& account, server::Moment) { account.crowns = 10; },
     [](Harness&, Player& ana) { tap(ana, {"btn_crownchest"}); }},
    {"the free chest", {}, [](Harness&, Player& ana) { tap(ana, {"btn_freechest"}); }},
    {"a purchase",
     [](server::Account& account, server::Moment now) {
         account.shopOffers[0] = "cardSkelly";
         account.shopRenewsAt = now + hours(5);
     },
     [](Harness&, Player& ana) {
         tap(ana, {"nav_shop", "btn_buy1"});
     }},
    {"an upgrade",
     [](server::Account& account, server::Moment) {
         account.cards[cardIndex("cardSkelly")] = {.count = 5, .level = 1, .found = true};
         account.coins = 1000;
     },
     [](Harness&, Player& ana) {
         tap(ana, {"nav_cards", "cardSkelly", "btn_info", "btn_upgrade"});
     }},
    {"a donation received",
     {},
     [](Harness&, Player& ana) {
         // The whisper as the clan chat shows it, without the chat server, whose process would outlive a kill.
         ana.service<Preferences>().setText(preference::cardRequested, "cardArchers");
         ana.scene().create(ana.scene().templateNamed("chat-whisper"), {.prepare = [](Object& whisper) {
                                auto& entry = *whisper.get<ChatTextEntry>();
                                entry.sender = "Ben";
                                entry.card = "cardArchers";
                                entry.message = "donate,cardArchers";
                                entry.origin = ChatTextEntry::Origin::Private;
                            }});
     }},
    {"a quest's payout",
     {},
     [](Harness& harness, Player& ana) {
         ASSERT_TRUE(harness.server().setNextQuest("da"));
         tap(ana, {"btn_adventure", "btn_quest_yes"});
         for (int delivery = 0; delivery < 2; ++delivery) questManager::of(ana.scene())->setCounter("delivery");
         tap(ana, {"btn_quest_leave"});
         untilLoggedIn(ana);
     }},
    {"a won battle",
     {},
     [](Harness& harness, Player& ana) {
         const auto [red, blue] = Duel::between(untilLoggedIn(harness.player("Ben")), ana);
         blue.tower("tower_c_r").decreaseHealth(purgeDamage);
         harness.wait(2);
         ana.tap("btn_result_close");
         untilLoggedIn(ana);
     }},
};

/// Each run starts from a copy of the same prepared profiles and server data.
class EconomySteps : public testing::Test {
protected:
    void prepare(const EconomyStep& step) {
        Harness harness({.folder = prepared()});
        signUp(harness, "Ben");
        signUp(harness, "Ana");
        if (step.given) {
            const auto now = harness.server().clock().now();
            ASSERT_TRUE(harness.server().changeAccount("Ana", [&](auto& account) { step.given(account, now); }));
        }
    }

    Path fresh() {
        const Path copy = folder.path() / fmt::format("run{}", ++runs);
        std::filesystem::copy(prepared(), copy, std::filesystem::copy_options::recursive);
        return copy;
    }

    static Belongings loggedIn(const Path& at) {
        Harness harness({.folder = at});
        return belongings(untilLoggedIn(harness.player("Ana")));
    }

    /// The posts that the step made, by their address.
    static std::vector<std::string> play(const EconomyStep& step, const Path& at, Fault fault = Fault::none,
                                         int post = 0) {
        Harness harness({.folder = at});
        Player& ana = closeLevelUp(untilLoggedIn(harness.player("Ana")));
        const FaultyProxy proxy(ana.service<Http>(), fault, post);
        step.take(harness, ana);
        harness.wait(4);  // Long enough for a failed save's first repeat.
        return proxy.paths();
    }

    Path prepared() const { return folder.path() / "prepared"; }

    TemporaryFolder folder;
    int runs = 0;
};

TEST_F(EconomySteps, CountOnceOrNotAtAllWhereverTheGameDiesOrASaveFails) {
    for (const EconomyStep& step : steps) {
        SCOPED_TRACE(step.name);
        prepare(step);
        const Belongings before = loggedIn(fresh());
        const Path unharmed = fresh();
        const auto posts = play(step, unharmed);
        const Belongings after = loggedIn(unharmed);
        EXPECT_NE(after, before) << "the step changes nothing";

        for (int post = 1; post <= std::ssize(posts); ++post) {
            SCOPED_TRACE(fmt::format("post {} of {}, to {}", post, posts.size(), posts[post - 1]));
            for (const Fault kill : {Fault::killBefore, Fault::killAfter}) {
                const Path run = fresh();
                EXPECT_EXIT((play(step, run, kill, post), std::exit(0)), testing::KilledBySignal(SIGKILL), "");
                const Belongings restarted = loggedIn(run);
                EXPECT_TRUE(restarted == before || restarted == after) << "killed " << static_cast<int>(kill);
            }
            // A failed login or download is the player's to try again.
            if (posts[post - 1] != saveAddress) continue;
            for (const Fault failure : {Fault::refuse, Fault::drop}) {
                const Path run = fresh();
                play(step, run, failure, post);
                EXPECT_EQ(loggedIn(run), after) << "failed " << static_cast<int>(failure);
            }
        }
        std::filesystem::remove_all(prepared());
    }
}

TEST(WonChest, IsInASlotAfterTheGameClosesOnTheResultOrAsTheMenuAppears) {
    for (const bool onResult : {true, false}) {
        SCOPED_TRACE(onResult ? "on the result" : "as the menu appears");
        Harness harness;
        Player& ben = signUp(harness, "Ben");
        Player& ana = signUp(harness, "Ana");
        const auto [red, blue] = Duel::between(ben, ana);
        blue.tower("tower_c_r").decreaseHealth(purgeDamage);
        harness.until([&] { return ana.shown("btn_result_close"); }, "the result");
        if (!onResult) {
            ana.tap("btn_result_close");
            harness.until([&] { return ana.scene().name() == scenes::menu; }, "the menu");
        }
        harness.player("Ana");
        harness.quit();

        const auto slots = std::get<std::vector<std::string>>(belongings(untilLoggedIn(harness.player("Ana"))));
        EXPECT_EQ(std::ranges::count(slots, ""), 3);
    }
}

}  // namespace
}  // namespace korvane

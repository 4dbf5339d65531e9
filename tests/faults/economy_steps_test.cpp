// Whatever stops the game between two saves, a chest, a purchase or a win counts once or not at all.
#include <csignal>

#include <gmock/gmock.h>

#include "adventure/quests.h"
#include "collection/chests/chest_slot.h"
#include "collection/chests/chests.h"
#include "social/chat/chat_text_entry.h"
#include "social/chat/clan_chat.h"
#include "support/battles.h"
#include "support/faulty_proxy.h"
#include "support/server_process.h"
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
    /// Ana is in Ben's clan, in which he has asked for Archers, and what he holds counts too.
    bool withBen = false;
};

int cardIndex(std::string_view key) {
    return rules::Catalogue::load().indexOf(key).value();
}

Player& untilChatting(Player& player) {
    player.harness.until([&] { return player.get<clanchat>("clanChat").online(); }, "the chat");
    return player;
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
    {"a donation given",
     [](server::Account& account, server::Moment) { account.cards[cardIndex("cardArchers")].count = 5; },
     [](Harness& harness, Player& ana) {
         tap(ana, {"nav_clan"});
         untilChatting(ana);
         // Ben asked before this game joined the chat, which keeps no lines for later: his request as the chat shows
         // it. The donation then goes through the chat and the backend as any other.
         ana.scene().create(ana.scene().templateNamed("chat-request"),
                            {.parent = ana.object("chatEntries"), .prepare = [](Object& request) {
                                 auto& entry = *request.get<ChatTextEntry>();
                                 entry.sender = "Ben";
                                 entry.card = "cardArchers";
                                 entry.message = "needs,cardArchers";
                             }});
         harness.wait(0.5);
         ana.tap("btn_donate");
     },
     true},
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
         fell(blue.tower("tower_c_r"));
         harness.wait(2);
         ana.tap("btn_result_close");
         untilLoggedIn(ana);
     }},
};

/// Ben, at his clan's chat, which a korvane-server of its own serves, so that it outlives Ana's game when that is
/// killed. He goes on to hear what was said to him, and quits. Only Ana's game dies: were Ben's to die between
/// receiving her whisper and keeping his step, his copy would be lost while she has paid, since each side saves its
/// own copies; the chat has delivered the donation by then, and nothing short of the backend crediting him can help.
class Ben {
public:
    explicit Ben(const Path& at)
        : server(ServerProcess::onSomePort(at / dataFolder)), harness({.folder = at, .server = address()}) {
        Player& ben = closeLevelUp(untilLoggedIn(harness.player("Ben")));
        ben.tap("nav_clan");
        untilChatting(ben);
    }
    ~Ben() {
        // The chat is in real time.
        for (int frame = 0; frame < 100; ++frame) {
            harness.frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        harness.quit();
    }
    Ben(const Ben&) = delete;
    Ben& operator=(const Ben&) = delete;

    ServerAddress address() const { return ServerAddress::at("127.0.0.1", server->port()); }

    /// The harness keeps its server's data there.
    static constexpr std::string_view dataFolder = "server.data";

private:
    std::unique_ptr<ServerProcess> server;
    Harness harness;
};

/// Each run starts from a copy of the same prepared profiles and server data.
class EconomySteps : public testing::Test {
protected:
    using Accounts = std::vector<Belongings>;

    void prepare(const EconomyStep& step) {
        Harness harness({.folder = prepared(), .withChat = step.withBen});
        Player& ben = signUp(harness, "Ben");
        Player& ana = signUp(harness, "Ana");
        if (step.given) {
            const auto now = harness.server().clock().now();
            ASSERT_TRUE(harness.server().changeAccount("Ana", [&](auto& account) { step.given(account, now); }));
        }
        if (step.withBen) joinBensClan(harness, ben, ana);
    }

    /// Ben founds a clan, Ana joins it, and Ben asks it for Archers.
    static void joinBensClan(Harness& harness, Player& ben, Player& ana) {
        ASSERT_TRUE(harness.server().changeAccount("Ben", [](auto& account) { account.coins = 1000; }));
        tap(closeLevelUp(logInAgain(ben)), {"nav_clan", "btn_new_clan"});
        ben.type("clanFormName", "Owls");
        ben.type("clanFormSlogan", "We fly by night");
        tap(ben, {"Create"});
        tap(closeLevelUp(ben), {"btn_clanmsg_ok"});
        tap(closeLevelUp(logInAgain(ana)), {"nav_clan", "btn_find_clan"});
        ana.untilShown("btn_join");
        ana.tap("btn_join");
        ana.untilShown("clanHome");
        closeLevelUp(ana);
        ASSERT_TRUE(
            harness.server().changeAccount("Ben", [](auto& account) { account.requestedCard = "cardArchers"; }));
        ben.service<Preferences>().setText(preference::cardRequested, "cardArchers");
    }

    Path fresh() {
        const Path copy = folder.path() / fmt::format("run{}", ++runs);
        std::filesystem::copy(prepared(), copy, std::filesystem::copy_options::recursive);
        return copy;
    }

    static Accounts loggedIn(const EconomyStep& step, const Path& at) {
        Harness harness({.folder = at});
        Accounts accounts{belongings(untilLoggedIn(harness.player("Ana")))};
        if (step.withBen) accounts.push_back(belongings(untilLoggedIn(harness.player("Ben"))));
        return accounts;
    }

    /// The posts that the step made, by their address.
    static std::vector<std::string> play(const EconomyStep& step, const Path& at, Fault fault = Fault::none,
                                         int post = 0, std::optional<ServerAddress> server = {}) {
        Harness harness({.folder = at, .server = server});
        Player& ana = closeLevelUp(untilLoggedIn(harness.player("Ana")));
        const FaultyProxy proxy(ana.service<Http>(), fault, post);
        step.take(harness, ana);
        harness.wait(4);  // Long enough for a failed save's first repeat.
        return proxy.paths();
    }

    /// With Ben and his chat, if the step needs them, which a kill of Ana's game leaves running.
    static std::vector<std::string> playBeside(const EconomyStep& step, const Path& at, Fault fault = Fault::none,
                                               int post = 0) {
        if (!step.withBen) return play(step, at, fault, post);
        const Ben ben(at);
        return play(step, at, fault, post, ben.address());
    }

    Path prepared() const { return folder.path() / "prepared"; }

    TemporaryFolder folder;
    int runs = 0;
};

TEST_F(EconomySteps, CountOnceOrNotAtAllWhereverTheGameDiesOrASaveFails) {
    for (const EconomyStep& step : steps) {
        SCOPED_TRACE(step.name);
        prepare(step);
        const Accounts before = loggedIn(step, fresh());
        const Path unharmed = fresh();
        const auto posts = playBeside(step, unharmed);
        const Accounts after = loggedIn(step, unharmed);
        EXPECT_NE(after, before) << "the step changes nothing";
        if (step.withBen) {
            EXPECT_NE(after.back(), before.back()) << "Ben receives nothing";
        }

        for (int post = 1; post <= std::ssize(posts); ++post) {
            SCOPED_TRACE(fmt::format("post {} of {}, to {}", post, posts.size(), posts[post - 1]));
            for (const Fault kill : {Fault::killBefore, Fault::killAfter}) {
                const Path run = fresh();
                {
                    std::optional<Ben> ben;
                    if (step.withBen) ben.emplace(run);
                    const auto server = ben ? std::optional(ben->address()) : std::nullopt;
                    EXPECT_EXIT((play(step, run, kill, post, server), std::exit(0)), testing::KilledBySignal(SIGKILL),
                                "");
                }
                const Accounts restarted = loggedIn(step, run);
                EXPECT_TRUE(restarted == before || restarted == after) << "killed " << static_cast<int>(kill);
            }
            // A failed login or download is the player's to try again.
            if (posts[post - 1] != saveAddress) continue;
            for (const Fault failure : {Fault::refuse, Fault::drop}) {
                const Path run = fresh();
                playBeside(step, run, failure, post);
                EXPECT_EQ(loggedIn(step, run), after) << "failed " << static_cast<int>(failure);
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
        fell(blue.tower("tower_c_r"));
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

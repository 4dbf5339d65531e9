#include <set>

#include "platform/rooms/room_session.h"
#include "server/backend/backend_fixture.h"
#include "server/backend/chat_helpers.h"
#include "support/match_client.h"
#include "support/one_game.h"

namespace korvane::server {
namespace {

using namespace testing;

/// A client's dealings with the relays, as the game's own.
class Seeker final {
public:
    Seeker(const ServerAddress& server, const std::string& name) {
        session.connect(wire::socketDialer("127.0.0.1", server.roomPort), {"v1", name, "device of " + name});
        EXPECT_TRUE(hears<wire::Welcome>());
    }

    template <class News>
    bool hears() {
        return eventually([&] {
            while (auto news = session.takeNews()) {
                if (std::holds_alternative<News>(*news)) return true;
            }
            return false;
        });
    }
    /// Takes what has come.
    void poll() {
        while (session.takeNews()) {
        }
    }
    void ask(const wire::ClientMessage& message) { EXPECT_TRUE(session.request(message)); }
    void search() { ask(wire::JoinRandom{{{"arena", "3"}}, 2}); }
    void openRoom(std::string name = "") {
        ask(wire::CreateRoom{std::move(name),
                             {.visible = name.empty(), .properties = {{"arena", "3"}}, .listedKeys = {"arena"}}});
    }
    std::vector<std::string> players() const {
        std::vector<std::string> names;
        for (const auto& player : session.room().players) names.push_back(player.name);
        return names;
    }

private:
    const Log log{"client",
                  [](Log::Level level, std::string_view line) { EXPECT_NE(level, Log::Level::Error) << line; }};
    RoomSession session{log};
};

/// Until both are in one room of two.
bool meet(Seeker& one, Seeker& other) {
    return eventually([&] {
        one.poll();
        other.poll();
        return one.players().size() == 2 && other.players().size() == 2;
    });
}

/// Three servers on one PostgreSQL, as a game that has outgrown one machine runs them.
class ManyServersTest : public testing::Test {
protected:
    static constexpr int serverCount = 3;

    void SetUp() override {
        if (url.empty()) GTEST_SKIP() << "servers share only a PostgreSQL (see tools/with-postgres)";
        ASSERT_NO_FATAL_FAILURE(game.start(serverCount, url, log));
    }

    /// Signed up and logged in at that server, in the clan.
    FormClient member(int at, const std::string& name, const std::string& clan) {
        FormClient client(servers[at]->address().httpPort, name, randomText(32));
        EXPECT_EQ(client.signUp().text, "1");
        client.logIn();
        joinClan(client, clan, founded);
        return client;
    }
    static int ogre() { return FormClient::catalogue().indexOf("cardOgre").value(); }
    std::unique_ptr<RawChatter> inClan(int at, FormClient& client, const std::string& clan) {
        return server::inClan(servers[at]->address().chatPort, client, client.name, clan);
    }
    /// Until the chat servers have linked, a line reaches only those at the speaker's own.
    static void untilLinked(RawChatter& speaker, const std::vector<RawChatter*>& listeners, const std::string& clan) {
        int attempt = 0;
        EXPECT_TRUE(eventually([&] {
            const std::string line = fmt::format("linked {}", ++attempt);
            speaker.say(fmt::format("PRIVMSG #{} :{}", clan, line));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            return std::ranges::all_of(listeners, [&](RawChatter* listener) {
                return listener->heardSoFar().find(line) != std::string::npos;
            });
        }));
    }

    const Log log{"server",
                  [](Log::Level level, std::string_view line) { EXPECT_NE(level, Log::Level::Error) << line; }};
    const std::string url = freshDatabaseUrl();
    OneGame game;
    std::vector<std::unique_ptr<Server>>& servers = game.servers;
    std::set<std::string> founded;
};

TEST_F(ManyServersTest, ClanChatAndDonationsReachMembersOnEveryServer) {
    FormClient ana = member(0, "ana", "Owls");
    FormClient bob = member(1, "bob", "Owls");
    FormClient cid = member(2, "cid", "Owls");
    for (const auto* donor : {"bob", "cid"}) {
        ASSERT_TRUE(servers[0]->changeAccount(donor, [](Account& account) { account.cards[ogre()].count = 4; }));
    }
    request(ana, "cardOgre");
    const auto anaChat = inClan(0, ana, "Owls");
    const auto bobChat = inClan(1, bob, "Owls");
    const auto cidChat = inClan(2, cid, "Owls");
    untilLinked(*bobChat, {anaChat.get(), cidChat.get()}, "Owls");

    // Two donors on two other servers, and one copy more than a rare asks for.
    bobChat->say("PRIVMSG ana :donate,cardOgre");
    EXPECT_TRUE(bobChat->hears(":chat.korvane NOTICE bob :donated,cardOgre,ana\r\n"));
    cidChat->say("PRIVMSG ana :donate,cardOgre");
    EXPECT_TRUE(cidChat->hears(":chat.korvane NOTICE cid :donated,cardOgre,ana\r\n"));
    bobChat->say("PRIVMSG ana :donate,cardOgre");
    EXPECT_TRUE(bobChat->hears(":chat.korvane NOTICE bob :undonated,cardOgre,ana,closed\r\n"));
    EXPECT_EQ(occurrences(anaChat->heardSoFar(), "PRIVMSG ana :donate,cardOgre"), 2);
    EXPECT_EQ(servers[2]->account("ana")->requestReceived, 2);

    // Nobody of that name is in the chat on any server.
    cidChat->say("PRIVMSG dan :donate,cardOgre");
    EXPECT_TRUE(cidChat->hears(":chat.korvane NOTICE cid :undonated,cardOgre,dan,away\r\n"));
    // A player on another server cannot say what only the gates say.
    cidChat->say("NOTICE bob :donated,cardOgre,ana");
    EXPECT_TRUE(cidChat->hears(" 404 cid bob "));
    EXPECT_EQ(occurrences(bobChat->heardSoFar(), "NOTICE bob :donated,"), 1);
}

TEST_F(ManyServersTest, ALeaveOrALoginAtOneServerHoldsAtEveryOther) {
    FormClient ana = member(0, "ana", "Owls");
    FormClient bob = member(0, "bob", "Owls");
    const auto anaChat = inClan(0, ana, "Owls");
    auto bobChat = inClan(1, bob, "Owls");
    untilLinked(*anaChat, {bobChat.get()}, "Owls");

    // bob leaves through a third server, and is put out of the channels at the second.
    bob.port = servers[2]->address().httpPort;
    EXPECT_EQ(bob.post("uLeaveClan", {{rules::field::clanName, "Owls"}}).text, "1");
    EXPECT_TRUE(anaChat->hears("PART #Owlswhisper"));
    bobChat->say("PRIVMSG #owls :still here");
    EXPECT_TRUE(bobChat->hears(" 404 bob #owls "));
    EXPECT_THAT(anaChat->heardSoFar(), Not(HasSubstr("still here")));

    // ana's device logs in again at another server: its older chat session ends, wherever it is.
    ana.port = servers[2]->address().httpPort;
    ana.logIn();
    EXPECT_TRUE(anaChat->isShut());
    const auto again = inClan(1, ana, "Owls");
    EXPECT_TRUE(again->hears(" JOIN :#Owlswhisper"));
}

TEST_F(ManyServersTest, PlayersAtTwoServersMeetInOneRoom) {
    Seeker ann(servers[0]->address(), "Ann");
    ann.search();
    ASSERT_TRUE(ann.hears<wire::NoRandomRoom>());
    ann.openRoom();
    ASSERT_TRUE(ann.hears<wire::Joined>());

    Seeker bob(servers[1]->address(), "Bob");
    bob.search();
    ASSERT_TRUE(bob.hears<wire::Joined>());
    EXPECT_THAT(bob.players(), ElementsAre("Ann", "Bob"));
    EXPECT_TRUE(ann.hears<wire::PlayerEntered>());

    // Two who find nothing at one moment at two servers wait no longer than a moment.
    Seeker cid(servers[1]->address(), "Cid"), dan(servers[2]->address(), "Dan");
    cid.search();
    dan.search();
    ASSERT_TRUE(cid.hears<wire::NoRandomRoom>());
    ASSERT_TRUE(dan.hears<wire::NoRandomRoom>());
    cid.openRoom();
    dan.openRoom();
    ASSERT_TRUE(meet(cid, dan));
    EXPECT_THAT(cid.players(), UnorderedElementsAre("Cid", "Dan"));
    // Nor do two whose rooms were opened at one moment, as if neither had seen the other's.
    Seeker hal(servers[0]->address(), "Hal"), ivy(servers[2]->address(), "Ivy");
    hal.openRoom();
    ivy.openRoom();
    ASSERT_TRUE(meet(hal, ivy));

    // A friend's room is found by its name at any server, and its name is one for all.
    Seeker eve(servers[2]->address(), "Eve"), fay(servers[0]->address(), "Fay"), gus(servers[1]->address(), "Gus");
    eve.openRoom("friends Eve");
    ASSERT_TRUE(eve.hears<wire::Joined>());
    gus.openRoom("friends Eve");
    EXPECT_TRUE(gus.hears<wire::Refused>());
    fay.ask(wire::JoinRoom{"friends Eve"});
    ASSERT_TRUE(fay.hears<wire::Joined>());
    EXPECT_THAT(fay.players(), ElementsAre("Eve", "Fay"));
    gus.ask(wire::JoinRoom{"friends Nobody"});
    EXPECT_TRUE(gus.hears<wire::Refused>());
}

TEST_F(ManyServersTest, AMatchServerAccountIsOneForAllServers) {
    wire::Client first(servers[0]->address().matchPort), second(servers[1]->address().matchPort),
        third(servers[2]->address().matchPort);
    first.send(wire::RegisterPacket{"ana", "sesame"});
    EXPECT_EQ(first.next<wire::AccountPacket>().Username, "ana");
    second.send(wire::RegisterPacket{"ana", "other"});
    EXPECT_EQ(second.next<wire::MessagePacket>().message, "That name is taken.");
    third.send(wire::LoginPacket{"ana", "sesame"});
    EXPECT_EQ(third.next<wire::AccountPacket>().Username, "ana");
}

}  // namespace
}  // namespace korvane::server

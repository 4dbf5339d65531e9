/*
 * Runs real chat server processes and lets the irc client and an independent chatter talk through
 * them. The tests with a parameter run once for each make of server, while the RealChat ones
 * concern how ChatServer starts, restarts, ends and reports failure. Clients act only while their
 * update runs, which eventsUntil does as it waits, and each must be registered before it joins a
 * channel.
 */
#include "server/chat/chat_server.h"

#include <csignal>

#include <sys/wait.h>

#include "platform/tcp/tcp.h"
#include "social/irc/client.h"
#include "support/other_chat_server.h"
#include "support/outside_chatter.h"

namespace korvane::irc {
namespace {

using server::ChatServer;
using testing::AllOf;
using testing::EndsWith;
using testing::StartsWith;

auto event(Text start, Text end) {
    return AllOf(StartsWith(start), EndsWith(end));
}

bool answers(int port) {
    // The socket is a temporary, so a successful connection is closed again at once.
    return static_cast<bool>(TcpSocket().connect("127.0.0.1", port));
}

void joinClan(Client& client) {
    // A server takes a JOIN only after registration, so the wait comes first.
    client.eventsUntil("Registered");
    client.irc.send_join("#owls");
    client.eventsUntil(event("Join|" + client.irc.nick_name, "#owls"));
}

class RealChat : public testing::Test {
protected:
    TemporaryFolder folder;
    RecordedLog log;
};

/// The client is a general one: it speaks to the server that korvane-server runs and to one of another make alike.
struct Make {
    std::string name;
    std::string hostOfOthers;  ///< As the server shows it.
};

// Members are destroyed in reverse order, so a server ends before the log and the folder it was
// given.
class AnyChatServer : public testing::TestWithParam<Make> {
protected:
    // Starts the make that the parameter names and returns its port. The server lives in the
    // fixture and so lasts until the test is over.
    std::uint16_t start(const std::string& password = "") {
        if (GetParam().name == "ngIRCd")
            return ours.emplace(ChatServer::Options{.password = password, .folder = folder.path()}, log.log).port();
        return other.emplace(folder.path(), password).port;
    }

    TemporaryFolder folder;
    RecordedLog log;
    std::optional<ChatServer> ours;
    std::optional<OtherChatServer> other;
};

INSTANTIATE_TEST_SUITE_P(Makes, AnyChatServer,
                         testing::Values(Make{"ngIRCd", "korvane"}, Make{"InspIRCd", "127.0.0.1"}),
                         [](const auto& make) { return make.param.name; });

TEST_P(AnyChatServer, OurClientAndAnIndependentOneTalk) {
    const std::uint16_t port = start();
    const OutsideChatter bob("bob", port, "#owls");
    // Bob comes first because whoever opens a channel becomes its operator, and only an operator
    // may kick, as he does at the end.
    ASSERT_TRUE(bob.join());
    // Twenty characters; both makes have to take the name whole, since bob looks for all of it.
    Client ana("AnaWithAVeryLongName", port);
    ana.irc.connect();
    joinClan(ana);

    // The colon inside the text must survive, as only the first one marks where the text begins.
    ana.irc.send_publicmsg("#owls", "¡hola: búhos!");
    ana.irc.update();
    EXPECT_TRUE(eventually([&] { return bob.hasSeen("<AnaWithAVeryLongName> ¡hola: búhos!"); }));
    // Two spaces, which must not be folded into one on the way.
    bob.say("hoot  hoot");
    ana.eventsUntil(event("Public|bob|", fmt::format("|{}|#owls|hoot  hoot", GetParam().hostOfOthers)));
    bob.command("PRIVMSG AnaWithAVeryLongName :psst");
    ana.eventsUntil(event("Private|bob|", "|psst"));
    bob.command("KICK #owls AnaWithAVeryLongName :out");
    ana.eventsUntil(event("Kick|bob|", "|#owls|AnaWithAVeryLongName|out"));
}

TEST_P(AnyChatServer, LetsInOnlyWithItsPasswordAndTakesTheLongestLine) {
    const std::uint16_t port = start("sesame");
    Client stranger("eve", port);
    stranger.irc.connect();
    // Being cut off is not enough: the events up to then must not include a registration.
    EXPECT_THAT(stranger.eventsUntil("Disconnected"), testing::Not(testing::Contains("Registered")));

    Client ana("ana", port, false, "sesame");
    Client bob("bob", port, false, "sesame");
    for (Client* client : {&ana, &bob}) {
        client->irc.connect();
        joinClan(*client);
    }
    // 512 bytes with "PRIVMSG bob :" and the CR LF, which a server takes; one byte more, and it may drop the sender.
    std::string longest;
    // 248 letters of two bytes and one "x" make 497. With 13 for "PRIVMSG bob :" and 2 for the
    // line end that is 512.
    for (int letter = 0; letter < 248; ++letter) longest += "é";
    longest += "x";
    ana.irc.send_privatemsg("bob", longest);
    // At 498 bytes the client itself refuses the text and only logs it, so the connection stays up
    // for the next line.
    ana.irc.send_privatemsg("bob", longest + "x");
    ana.irc.send_privatemsg("bob", "still here");
    ana.irc.update();
    EXPECT_THAT(bob.eventsUntil(event("Private|ana|", "|still here")),
                testing::Contains(testing::HasSubstr("|" + longest.substr(0, 400))));
    EXPECT_TRUE(ana.log.has("PrivateMessage: message too long(498)"));
}

TEST_F(RealChat, ServerAndClientComeBackAfterACrash) {
    ChatServer server({.password = "sesame", .folder = folder.path()}, log.log);
    Client ana("ana", server.port(), true, "sesame");
    // Set before connecting, to keep the wait for the reconnect short.
    ana.irc.autoreconnect_interval = 1;
    ana.irc.connect();
    joinClan(ana);

    server.restart();
    ana.eventsUntil("Disconnected");
    // Joins again because the restarted server knows nothing of the earlier channel; the client
    // has to register by itself first.
    joinClan(ana);
    EXPECT_TRUE(log.has("started again"));

    // The server that came back must still ask for the password.
    Client stranger("eve", server.port());
    stranger.irc.connect();
    EXPECT_THAT(stranger.eventsUntil("Disconnected"), testing::Not(testing::Contains("Registered")));
    EXPECT_FALSE(ana.log.has("sesame") || log.has("sesame"));
}

TEST_F(RealChat, EndsWithItsOwnerEvenIfThatIsKilled) {
    // The server is a temporary and ends with this statement, which leaves a free port known to
    // both processes after the fork.
    const std::uint16_t port = ChatServer({.folder = folder.path()}, log.log).port();
    EXPECT_FALSE(answers(port));

    const pid_t owner = ::fork();
    if (owner == 0) {
        // The child holds the server and sleeps. SIGKILL gives it no chance to run a destructor,
        // so the chat server has to end without being told.
        const ChatServer server({.port = port, .folder = folder.path()}, log.log);
        ::pause();
    }
    // Waits until the child's server is up; otherwise the last check could pass before it had
    // started.
    EXPECT_TRUE(eventually([&] { return answers(port); }));
    ::kill(owner, SIGKILL);
    ::waitpid(owner, nullptr, 0);
    EXPECT_TRUE(eventually([&] { return !answers(port); }));
}

TEST_F(RealChat, SaysInOneLineWhyThereIsNone) {
    // The folder given as the package has no server in it.
    const ChatServer unfetched({.folder = folder.path(), .package = folder.path()}, log.log);
    // Holds the port for the rest of the test, so the next server cannot bind it.
    const TcpServer squatter("127.0.0.1", 0);
    const ChatServer crowdedOut({.port = squatter.port(), .folder = folder.path()}, log.log);
    // The empty text matches every entry, so this counts the whole log: one line for each server.
    EXPECT_EQ(log.count(""), 2);
    EXPECT_TRUE(log.has("run tools/fetch-chat-server"));
    EXPECT_TRUE(log.has("Address already in use"));
}

}  // namespace
}  // namespace korvane::irc

/*
 * Drives the match server's scene through its menus, partly against the harness's own server and
 * partly against a scripted peer that the test controls byte by byte. The scripted peer takes the
 * place of the match server through the port set before the start button is tapped; it then
 * accepts, writes packets or hangs up at chosen moments. Sockets are real while the client moves
 * only in frames, so a test must keep running frames until an answer has arrived. The last test
 * skips the socket and hands blocks straight to the packet handler.
 */
#include <gtest/gtest.h>

#include "app/drive/harness.h"
#include "engine/ui/picture.h"
#include "matchserver/client_handle_data.h"
#include "matchserver/wire/packets.h"
#include "platform/http/http.h"
#include "support/tcp_helpers.h"

namespace korvane {
namespace {

using namespace std::string_literals;
using namespace wire;

class MatchScene : public testing::Test {
protected:
    // The prepare function goes to the harness with the new player and so comes before btn_start,
    // early enough to redirect the connection.
    Player& open(const std::string& id, const std::function<void(Player&)>& prepare = {}) {
        Player& player = harness.player(id, "_MatchServer", prepare);
        player.tap("btn_start");
        player.untilShown("homeMenu");
        return player;
    }
    // Only the match port is replaced; the rest of the address stays as the harness set it.
    Player& openAgainst(const ScriptedPeer& peer) {
        return open("ana", [&](Player& player) {
            ServerAddress address = player.service<Http>().server();
            address.matchPort = static_cast<std::uint16_t>(peer.port);
            player.service<Http>().setServer(address);
        });
    }
    /// Ana, whom `server` has just logged in.
    Player& loggedInAgainst(ScriptedPeer& server) {
        // Listening must begin before the client opens, or its connection would be refused. The
        // account packet is then enough to log Ana in, although she has sent no login.
        server.listen();
        Player& ana = openAgainst(server);
        server.accept();
        server.write(encodePacket(AccountPacket{.Username = "ana"}));
        ana.untilShown("ingameMenu");
        return ana;
    }
    // The first password is fixed, so passing anything else as the repeated one makes the two
    // differ.
    static void signUp(Player& player, const std::string& name, const std::string& repeated = "sesame") {
        player.tap("btn_to_register");
        player.untilShown("registerMenu");
        player.type("newName", name);
        player.type("newPassword", "sesame");
        player.type("newPasswordAgain", repeated);
        player.tap("btn_register");
    }
    static void logIn(Player& player, const std::string& password) {
        player.type("loginName", player.id);
        player.type("loginPassword", password);
        player.tap("btn_login");
    }
    // Runs a frame before each look at the condition, since without frames the client would not
    // read what has reached its socket.
    bool comesTrue(const std::function<bool()>& condition) {
        return eventually([&] {
            harness.frame();
            return condition();
        });
    }

    Harness harness;
};

TEST_F(MatchScene, TwoPlayersRegisterLogInSearchAndMeet) {
    signUp(open("ana"), "ana");
    harness.current().untilShown("ingameMenu");
    harness.quit();

    // The same name opens again after quitting, so this login works only if the server kept the
    // registered account.
    Player& ana = open("ana");
    logIn(ana, "wrong");
    EXPECT_TRUE(comesTrue([&] { return ana.text("setText") == "Wrong name or password."; }));
    logIn(ana, "sesame");
    // One star for each of the six letters of the password.
    EXPECT_EQ(ana.text("loginPassword/value"), "******");
    ana.untilShown("ingameMenu");
    EXPECT_EQ(ana.text("welcome"), "Welcome back, ana");
    ana.tap("btn_search");
    EXPECT_TRUE(ana.shown("searching") && !ana.shown("lobby"));

    Player& bob = open("bob");
    signUp(bob, "bob");
    bob.untilShown("ingameMenu");
    bob.tap("btn_search");
    ASSERT_TRUE(comesTrue([&] { return ana.shown("inMatch") && bob.shown("inMatch"); }));
    EXPECT_EQ(ana.text("opponent"), "bob");
    EXPECT_EQ(bob.text("opponent"), "ana");

    ana.tap("btn_test_message");
    EXPECT_TRUE(comesTrue([&] { return bob.text("setText") == "testing messages between players "; }));
    EXPECT_TRUE(comesTrue([&] { return bob.text("rage") != "0"; }));
    bob.tap("btn_leave");
    bob.untilShown("btn_search");
    EXPECT_TRUE(comesTrue([&] { return ana.text("setText") == "bob left the match."; }));
    // Checked at the end, so that it covers registering, the failed login and the good one.
    EXPECT_FALSE(ana.logged("sesame") || bob.logged("sesame"));
}

TEST_F(MatchScene, FormsAreCheckedAndARefusedConnectionSendsNothing) {
    // It never listens, so connecting to its port is refused.
    const ScriptedPeer refusing;
    Player& ana = openAgainst(refusing);
    logIn(ana, "");
    EXPECT_TRUE(ana.logged("Please insert a password."));
    // The name is empty and the passwords differ as well, but only the missing name may be
    // reported: the checks stop at the first failure.
    signUp(ana, "", "other");
    EXPECT_TRUE(ana.logged("Please insert a username."));
    EXPECT_FALSE(ana.logged("Your password do not match."));
    ana.type("newName", "ana");
    ana.tap("btn_register");
    EXPECT_TRUE(ana.logged("Your password do not match."));

    // These messages switch menus without a login, so that btn_search can be tapped with no
    // connection behind it. The lobby must then stay.
    ana.object("client").send("ChangeMenu", 4);
    harness.frame();
    ana.object("client").send("ChangeMenu", 6);
    ana.tap("btn_search");
    EXPECT_TRUE(ana.shown("lobby") && !ana.shown("searching"));
}

TEST_F(MatchScene, ALostConnectionLeadsBackToTheLoginWhoseOneTapConnectsAndIsHeard) {
    ScriptedPeer server;
    Player& ana = loggedInAgainst(server);

    server.hangUp();
    ASSERT_TRUE(comesTrue([&] { return ana.shown("homeMenu"); }));
    EXPECT_EQ(ana.text("setText"), "The match server cannot be reached. Log in again.");
    logIn(ana, "sesame");
    server.accept();
    const std::string login = encodePacket(LoginPacket{"ana", "sesame"});
    // Comparing all that was read, not just its end, shows that the login is the first thing sent
    // on the new connection.
    EXPECT_EQ(server.readUntil(login, [&] { harness.frame(); }), login);
}

TEST_F(MatchScene, EachLoginBeginsInTheLobbyAndWhatCameBeforeALossIsHandledFirst) {
    ScriptedPeer server;
    Player& ana = loggedInAgainst(server);
    ana.tap("btn_search");
    ASSERT_TRUE(ana.shown("searching"));

    // Lost while searching: the next login finds no search on its new connection.
    server.hangUp();
    ASSERT_TRUE(comesTrue([&] { return ana.shown("homeMenu"); }));
    logIn(ana, "sesame");
    // The client connects while frames run, so accepting has to keep them going.
    server.accept([&] { harness.frame(); });
    server.write(encodePacket(AccountPacket{.Username = "ana"}));
    ana.untilShown("ingameMenu");
    EXPECT_TRUE(ana.shown("lobby") && !ana.shown("searching"));

    // A server that answers the login and closes at once leaves no one logged in.
    server.hangUp();
    ASSERT_TRUE(comesTrue([&] { return ana.shown("homeMenu"); }));
    logIn(ana, "sesame");
    server.accept([&] { harness.frame(); });
    server.write(encodePacket(AccountPacket{.Username = "ana"}));
    server.hangUp();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // Both are in before the next frame.
    // The client now finds the account packet and the closing together. It has to handle the login
    // first and the loss after it; the other way round, the in-game menu would be left standing
    // with no connection.
    for (int frame = 0; frame < 50; ++frame) harness.frame();
    EXPECT_TRUE(ana.shown("homeMenu"));
    EXPECT_FALSE(ana.shown("ingameMenu"));
    // Brings the search button back without a login. Tapping it must not start a search and must
    // lead home again.
    ana.object("client").send("ChangeMenu", 4);
    harness.frame();
    ana.tap("btn_search");
    EXPECT_FALSE(ana.shown("searching"));
    EXPECT_TRUE(comesTrue([&] { return ana.shown("homeMenu"); }));
}

TEST_F(MatchScene, AMessageThatArrivesInSeveralReadsIsShownWhole) {
    ScriptedPeer server;
    Player& ana = loggedInAgainst(server);

    // In pieces of 2500 bytes the first message takes three writes and the second four.
    for (const std::size_t length : {6000, 8180}) {
        const std::string message(length, 'm');
        const std::string packet = encodePacket(MessagePacket{message});
        for (std::size_t part = 0; part < packet.size(); part += 2500) {
            server.write(std::string_view(packet).substr(part, 2500));
            // Frames between the writes make the client read each piece by itself, so it has to
            // keep an unfinished packet until the rest comes.
            for (int frame = 0; frame < 3; ++frame) harness.frame();
        }
        EXPECT_TRUE(comesTrue([&] { return ana.text("setText") == message; })) << length;
    }
    EXPECT_FALSE(ana.logged("Byte Buffer Past Limit!"));
    // Anything left in the buffer from the long messages would spoil this one.
    server.write(encodePacket(MessagePacket{"and a short one"}));
    EXPECT_TRUE(comesTrue([&] { return ana.text("setText") == "and a short one"; }));
}

TEST_F(MatchScene, OddPacketsChangeNoMoreThanTheyMust) {
    Player& ana = open("ana");
    auto& handler = matchserver::ClientHandleData::instance(ana.app());
    // The suffix s keeps the NUL bytes, which a plain literal would end at. Read as little-endian
    // numbers the blocks are 0, 5 and -1, each without a body, and the handler passes over all
    // three.
    for (const auto& ignored : {"\0\0\0\0"s, "\5\0\0\0"s, "\xff\xff\xff\xff"s}) handler.HandleData(ignored);
    // Number 1, then a length of 3 and "ana", and there the block ends although the packet has
    // more fields. The handler throws, and the menu stays where it was.
    EXPECT_THROW(handler.HandleData("\1\0\0\0\3\0\0\0ana"s), Tavrin::PastLimit);
    harness.frame();
    EXPECT_TRUE(ana.shown("homeMenu"));
    EXPECT_EQ(ana.field("Player", "Username"), "ana");

    // Ana is neither of the two names, and the first is shown as her opponent.
    handler.HandleData(encodePacket(MatchPacket{"bob", "cyd"}));
    harness.frame();
    EXPECT_EQ(ana.text("opponent"), "bob");
    // The bar is filled by a tenth for each point and held between 0 and 1: 7 gives 0.7, 15 gives
    // 1 and -3 gives 0. The text shows the number as it came.
    for (const auto& [rage, filled] : {std::pair{7, 0.7F}, {15, 1.F}, {-3, 0.F}}) {
        handler.HandleData(encodePacket(RagePacket{rage}));
        EXPECT_EQ(ana.text("rage"), std::to_string(rage));
        EXPECT_FLOAT_EQ(ana.get<Picture>("rageBar").amount, filled);
    }
}

}  // namespace
}  // namespace korvane

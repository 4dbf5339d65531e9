/*
 * Checks MatchLink against a scripted TCP peer, then the match server through real connections
 * from several clients. The link tests poll with eventually(), because bytes and hang-ups arrive
 * in their own time. The Matches tests start a server on port 0 and ask it which port it got. Its
 * accounts lie in a folder that outlasts it, so start() can be called again to see what was kept.
 */
#include "matchserver/wire/match_link.h"

#include <gmock/gmock.h>

#include "matchserver/wire/packets.h"
#include "server/match/match_server.h"
#include "support/match_client.h"
#include "support/tcp_helpers.h"

namespace korvane::wire {
namespace {

using namespace std::string_literals;

TEST(MatchLink, DropsAShortBlockReportsALossAndConnectsAgainWhenAsked) {
    ScriptedPeer peer;
    Client client(peer.port);
    EXPECT_FALSE(client.link.isConnected());
    EXPECT_FALSE(client.link.send("refused"));

    peer.listen();
    for (int round = 1; round <= 2; ++round) {
        client.link.connect("127.0.0.1", peer.port);
        EXPECT_TRUE(client.link.isConnected());
        peer.accept();
        // A second connect on a live link has to keep the connection that the peer accepted:
        // everything below is written to that one.
        client.link.connect("127.0.0.1", peer.port);

        peer.write("\4\0"s);
        // Waiting for the log entry keeps the two writes apart. Read together, 4 0 and 4 0 0 0
        // would begin with the number 0x00040004 instead of RagePacket's 4.
        EXPECT_TRUE(eventually([&] {
            client.link.deliver(packetNumber);
            return client.log.count("Byte Buffer Past Limit!") == round;
        }));
        peer.write(encodePacket(RagePacket{7}));
        EXPECT_EQ(client.next<RagePacket>().rage, 7);

        peer.hangUp();
        EXPECT_TRUE(eventually([&] { return !client.link.isConnected(); }));
        EXPECT_EQ(client.log.count("You got disconnected from the Server."), round);
        EXPECT_FALSE(client.link.send("lost"));
    }
}

TEST(MatchLink, EndsWhileAConnectOrAReadIsPending) {
    const ScriptedPeer silent;
    silent.listen();
    const RecordedLog log;
    for (int round = 0; round < 100; ++round) {
        MatchLink link(log.log);
        link.connect("127.0.0.1", silent.port);
        // Round 0 gives the link time to come up, so that its end meets a pending read. The later
        // rounds sleep from 10 to 990 microseconds, so that the end falls at different moments of
        // connecting.
        if (round == 0) eventually([&] { return link.isUp(); });
        std::this_thread::sleep_for(std::chrono::microseconds(10 * round));
    }
    EXPECT_EQ(log.count(""), 0);
}

class Matches : public testing::Test {
protected:
    void start() {
        server.reset();
        server.emplace("127.0.0.1", 0, folder.path(), log.log);
    }
    void SetUp() override { start(); }

    std::unique_ptr<Client> registered(const std::string& name) {
        auto client = std::make_unique<Client>(server->port());
        client->send(RegisterPacket{name, "sesame"});
        EXPECT_EQ(client->next<AccountPacket>().Username, name);
        return client;
    }

    TemporaryFolder folder;
    RecordedLog log;
    std::optional<server::MatchServer> server;
};

TEST_F(Matches, AccountsOutlastTheServerAndPasswordsStaySecret) {
    registered("ana");
    start();
    Client client(server->port());
    client.send(RegisterPacket{"ana", "other"});
    EXPECT_EQ(client.next<MessagePacket>().message, "That name is taken.");
    // A name with a space and a line break could pass for a further entry in the accounts file,
    // where ana's entry begins with her name and a space.
    client.send(RegisterPacket{"eve x\nana", "other"});
    EXPECT_THAT(client.next<MessagePacket>().message, testing::StartsWith("A name is"));
    client.send(LoginPacket{"ana", "other"});
    EXPECT_EQ(client.next<MessagePacket>().message, "Wrong name or password.");

    client.send(LoginPacket{"ana", "sesame"});
    EXPECT_EQ(encodePacket(client.next<AccountPacket>()), encodePacket(AccountPacket{"ana", "", 1, 0, 0}));
    EXPECT_THAT(*readFile(folder.path() / "match-accounts"), testing::StartsWith("ana $argon2id$"));
    EXPECT_FALSE(log.has("sesame"));
}

TEST_F(Matches, OnlyLoggedInPlayersWhoStillSearchArePaired) {
    const auto ana = registered("ana");
    const auto bob = registered("bob");
    const auto cy = registered("cyd");
    Client stranger(server->port());
    stranger.sendAndSettle(encodePacket(SearchPacket{}));
    cy->sendAndSettle(encodePacket(SearchPacket{}));
    cy->sendAndSettle(encodePacket(CancelSearchPacket{}));
    ana->sendAndSettle(encodePacket(SearchPacket{}));
    ana->sendAndSettle(encodePacket(SearchPacket{}));
    // Only ana is still waiting here: the stranger has not logged in, cyd has cancelled, and ana's
    // second search must not pair her with herself.
    bob->send(SearchPacket{});

    for (Client* player : {ana.get(), bob.get()}) {
        EXPECT_EQ(encodePacket(player->next<MatchPacket>()), encodePacket(MatchPacket{"ana", "bob"}));
        EXPECT_TRUE(eventually([&] { return player->next<RagePacket>().rage > 0; }));
    }
    // In a match "plimo" reaches the opponent, while cyd, who is in none, names bob himself.
    ana->send(TellPlayerPacket{"good luck", "plimo"});
    EXPECT_EQ(bob->next<MessagePacket>().message, "good luck");
    cy->send(TellPlayerPacket{"who wins?", "bob"});
    EXPECT_EQ(bob->next<MessagePacket>().message, "who wins?");
}

TEST_F(Matches, OneAddressGuessesPasswordsOnlySoOften) {
    registered("ana");
    Client guesser(server->port());
    int wrong = 0;
    std::string refusal;
    for (int guess = 0; guess < 40 && refusal.empty(); ++guess) {
        guesser.send(LoginPacket{"ana", fmt::format("guess{}", guess)});
        const std::string message = guesser.next<MessagePacket>().message;
        if (message == "Wrong name or password.") ++wrong;
        if (message != "Wrong name or password.") refusal = message;
    }
    EXPECT_EQ(refusal, "Too many attempts; wait a moment");
    EXPECT_LT(wrong, 20);
    guesser.send(LoginPacket{"ana", "sesame"});
    EXPECT_EQ(guesser.next<MessagePacket>().message, refusal) << "not even the right one, for now";
    EXPECT_TRUE(log.has("tries too often"));
}

TEST_F(Matches, TheServerDropsBadBlocksAndServesOn) {
    Client client(server->port());
    // One byte is too short for a packet number. The other two claim strings of -1 and of
    // 0x7fffffff bytes; the second overflows an int as soon as a position is added to it.
    for (const auto& block : {"\1"s, "\1\0\0\0\xff\xff\xff\xff"s, "\2\0\0\0\xff\xff\xff\x7f"s}) {
        client.sendAndSettle(block);
    }
    client.sendAndSettle("\x63\0\0\0"s);
    // However many come, the log says it once.
    EXPECT_EQ(log.count("Byte Buffer Past Limit!"), 1);
}

}  // namespace
}  // namespace korvane::wire

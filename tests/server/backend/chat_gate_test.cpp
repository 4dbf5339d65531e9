/*
 * Checks the chat gate with raw IRC lines, while the same players sign up, found clans and request
 * cards over HTTP. The accounts connect the two: a request or a login made over HTTP changes what
 * the gate lets through. Lines arrive in their own time, so the tests wait with hears or
 * eventually for what must come, and call heardSoFar before they count lines or assert that
 * something did not come. A usual test makes its members first, then connects them, then sends
 * lines and looks at both what the sender is answered and what the others hear.
 */
#include <set>

#include <sys/resource.h>

#include "server/backend/backend_fixture.h"
#include "server/backend/chat_helpers.h"
#include "server/limits.h"
#include "server/store/connection.h"

namespace korvane::server {
namespace {

using namespace testing;

class ChatGateTest : public BackendTest {
protected:
    // The base class has already started a server by now. It is given up before the next one
    // starts, as a plain assignment would run startServer while the old one still held the folder
    // and the database.
    ChatGateTest() {
        options.withChat = true;
        server.reset();
        server = startServer();
    }

    // The first member named for a clan founds it, and later ones join.
    FormClient member(const std::string& name, const std::string& clan) {
        FormClient client = player(name);
        joinClan(client, clan, founded);
        return client;
    }
    // Sets the number of copies outright in the server's account, whatever it was before.
    void holding(const std::string& name, std::string_view card, int copies) {
        arrange(name, [&](Account& account) { account.cards[cardIndex(card)].count = copies; });
    }
    int copies(const std::string& name, std::string_view card) {
        return server->account(name)->cards[cardIndex(card)].count;
    }
    // Asked for anew each time, since a restart replaces the server.
    std::uint16_t port() const { return server->address().chatPort; }
    std::unique_ptr<RawChatter> inClan(FormClient& client, const std::string& nick, const std::string& clan) {
        return server::inClan(port(), client, nick, clan);
    }

    // The clans founded so far in this test. The fixture is built anew for each test, so it starts
    // empty, as the database does.
    std::set<std::string> founded;
};

TEST_F(ChatGateTest, NoOneRegistersAsAPlayerWithoutThatPlayersSecret) {
    FormClient ana = member("ana", "Owls");
    const std::string secret = secretOf(ana);
    // No secret, a bare asterisk, one character too many and one too few. With the empty one
    // RawChatter sends no PASS line at all.
    for (const std::string& wrong : {std::string(), std::string("*"), secret + "x", secretOf(ana).substr(1)}) {
        RawChatter impostor(port(), "ana", wrong);
        EXPECT_TRUE(impostor.hears(" 464 ana "));
        EXPECT_TRUE(impostor.isShut());
    }
    // The secret is right here, and only the case of the nick differs from the account's name.
    RawChatter wrongCase(port(), "ANA", secret);
    EXPECT_TRUE(wrongCase.hears(" 464 "));

    ana.logIn();
    EXPECT_NE(secretOf(ana), secret) << "each login makes a new one";
    RawChatter former(port(), "ana", secret);
    EXPECT_TRUE(former.hears(" 464 "));
    EXPECT_THAT(logged(), Not(HasSubstr(secret)));
}

TEST_F(ChatGateTest, OnlyMembersEnterTalkInOrDonateToTheirClan) {
    FormClient ana = member("ana", "Owls");
    FormClient bob = member("bob", "Owls");
    FormClient eve = member("eve", "Foxes");
    const auto anaChat = inClan(ana, "ana", "Owls");
    request(ana, "cardArchers");

    RawChatter outsider(port(), "eve", secretOf(eve));
    ASSERT_TRUE(outsider.hears(" 001 eve"));
    // The first line names two channels and the second one more, which makes the three 474
    // replies. The message to the channel gives the single 404, NICK the 484, MODE the 482 and
    // KICK the 421. The donation gets none of these but a notice, checked further down.
    for (const auto* line : {"JOIN #owls,#OWLSrequests", "JOIN #Owlswhisper", "PRIVMSG #owls :let me in",
                             "PRIVMSG ana :donate,cardArchers", "NICK bob", "MODE #owls +i", "KICK #owls ana"}) {
        outsider.say(line);
    }
    const std::string refused = outsider.heardSoFar();
    EXPECT_EQ(occurrences(refused, " 474 eve "), 3) << refused;
    EXPECT_EQ(occurrences(refused, " 404 eve "), 1) << refused;
    EXPECT_THAT(refused, AllOf(HasSubstr(" 484 eve "), HasSubstr(" 482 eve "), HasSubstr(" 421 eve KICK")));
    // The requester's gate, which may be on another server, answers the donation.
    EXPECT_TRUE(outsider.hears(":chat.korvane NOTICE eve :undonated,cardArchers,ana,closed\r\n"));
    // Eve's lines have been answered by now, so whatever Ana was to hear of them would be there.
    EXPECT_THAT(anaChat->heardSoFar(), AllOf(Not(HasSubstr("eve")), Not(HasSubstr("let me in"))));

    const auto bobChat = inClan(bob, "bob", "Owls");
    bobChat->say("PRIVMSG #owls :hello");
    EXPECT_TRUE(anaChat->hears(":bob!"));
    EXPECT_TRUE(anaChat->hears(" :hello"));
}

TEST_F(ChatGateTest, ADonationCountsOnlyForTheOpenRequestAndUpToWhatItAsks) {
    FormClient ana = member("ana", "Owls");
    FormClient bob = member("bob", "Owls");
    holding("bob", "cardOgre", 10);
    const auto anaChat = inClan(ana, "ana", "Owls");
    const auto bobChat = inClan(bob, "bob", "Owls");
    // Counts over all that Ana has heard since she connected, so the numbers add up through the
    // test: 0, then 2, then 3.
    const auto donations = [&] { return occurrences(anaChat->heardSoFar(), "PRIVMSG ana :donate,"); };

    bobChat->say("PRIVMSG ana :donate,cardOgre");
    // Waits until the gate has dealt with Bob's line. Without this, Ana's own ping could be
    // answered first and the zero would prove nothing.
    bobChat->heardSoFar();
    EXPECT_EQ(donations(), 0) << "nothing asked for";

    request(ana, "cardOgre");
    // Three of these four lines offer the ogre that was asked for, yet no more than two donations
    // reach Ana. The archers were not asked for.
    for (const auto* line : {"PRIVMSG ana :donate,cardArchers", "PRIVMSG ana,bob :donate,cardOgre",
                             "PRIVMSG ana :donate,cardOgre", "PRIVMSG ana :donate,cardOgre"}) {
        bobChat->say(line);
    }
    bobChat->heardSoFar();
    EXPECT_EQ(donations(), 2) << "a rare asks for two";

    // Asking again opens a new count, so one more donation gets through: 2 + 1 = 3.
    request(ana, "cardOgre");
    bobChat->say("PRIVMSG ana :donate,cardOgre");
    bobChat->say("PRIVMSG ana :thanks for asking");
    // Sent after the donation on the same connection, so once it is heard the donation has had its
    // turn.
    EXPECT_TRUE(anaChat->hears("thanks for asking"));
    EXPECT_EQ(donations(), 3) << "a new request";
    // The notices come back by way of the requester's gate and may trail the donations, hence the
    // waiting.
    EXPECT_TRUE(
        eventually([&] { return occurrences(bobChat->heardSoFar(), "NOTICE bob :donated,cardOgre,ana\r\n") == 3; }));
}

TEST_F(ChatGateTest, TheDonorHearsThatADonationReachedTheRequesterOrWhyItWentNowhere) {
    FormClient ana = member("ana", "Owls");
    FormClient bob = member("bob", "Owls");
    holding("bob", "cardOgre", 10);
    request(ana, "cardOgre");
    const auto bobChat = inClan(bob, "bob", "Owls");
    bobChat->say("PRIVMSG ana :donate,cardOgre");
    // Ana has an open request but no chat connection, so the reason given is "away".
    EXPECT_TRUE(bobChat->hears(":chat.korvane NOTICE bob :undonated,cardOgre,ana,away\r\n"));

    const auto anaChat = inClan(ana, "ana", "Owls");
    // The nick is matched whatever its case, and both Ana's line and Bob's notice carry the
    // account's own spelling.
    bobChat->say("PRIVMSG ANA :donate,cardOgre");
    EXPECT_TRUE(anaChat->hears(" PRIVMSG ana :donate,cardOgre\r\n"));
    EXPECT_TRUE(bobChat->hears(":chat.korvane NOTICE bob :donated,cardOgre,ana\r\n"));

    // Nobody but the gate can say so, and the one that went nowhere still counts for nothing.
    anaChat->say("NOTICE bob :donated,cardOgre,ana");
    anaChat->say("PRIVMSG bob :donated,cardOgre,ana");
    EXPECT_TRUE(bobChat->hears(":ana!"));
    // An ogre request takes two donations, and this is the third line sent for it. It gets through
    // because the first, answered with "away", was not counted.
    bobChat->say("PRIVMSG ana :donate,cardOgre");
    EXPECT_TRUE(anaChat->hears(":bob!"));
    // The requester's gate answers after the requester has it.
    EXPECT_TRUE(eventually([&] { return occurrences(bobChat->heardSoFar(), "NOTICE bob :donated,") == 2; }));
    const std::string heard = bobChat->heardSoFar();
    // One notice for each of the two donations that arrived. Had Ana's own NOTICE been passed on,
    // there would be three. Her PRIVMSG does arrive, but as an ordinary message from her.
    EXPECT_EQ(occurrences(heard, "NOTICE bob :donated,"), 2) << heard;
    EXPECT_EQ(occurrences(heard, "PRIVMSG bob :donated,"), 1) << heard;
    EXPECT_EQ(occurrences(anaChat->heardSoFar(), "PRIVMSG ana :donate,"), 2);
}

TEST_F(ChatGateTest, ARestartForgetsNoDonationCounted) {
    FormClient ana = member("ana", "Owls");
    FormClient bob = member("bob", "Owls");
    holding("bob", "cardOgre", 10);
    request(ana, "cardOgre");
    // Connects both anew on each call, since a restart ends the old connections. A new RawChatter
    // has heard nothing yet, so the result counts this round alone.
    const auto given = [&](int donations) {
        const auto anaChat = inClan(ana, "ana", "Owls");
        const auto bobChat = inClan(bob, "bob", "Owls");
        for (int donation = 0; donation < donations; ++donation) bobChat->say("PRIVMSG ana :donate,cardOgre");
        bobChat->heardSoFar();
        return occurrences(anaChat->heardSoFar(), "PRIVMSG ana :donate,");
    };
    EXPECT_EQ(given(1), 1);

    // The clients keep the HTTP port they were made with and are used again below, so the new
    // server is told the old address. It has to be read before the reset, which leaves `server`
    // null.
    options.formerAddress = server->address();
    server.reset();
    server = startServer();
    // One was counted before the restart and the request takes two, so of these two lines one gets
    // through.
    EXPECT_EQ(given(2), 1) << "a rare asks for two";
}

TEST_F(ChatGateTest, ADonationTakesTheCopiesFromTheDonorsSavedCardsAndCountsOnlyIfTheyAreThere) {
    FormClient ana = member("ana", "Owls");
    FormClient bob = member("bob", "Owls");
    const auto anaChat = inClan(ana, "ana", "Owls");
    const auto bobChat = inClan(bob, "bob", "Owls");
    const auto donations = [&] { return occurrences(anaChat->heardSoFar(), "PRIVMSG ana :donate,"); };
    request(ana, "cardKnight");

    // A knight donation takes two copies, so holding none or one is too few, and the copies stay
    // as they were.
    for (const int held : {0, 1}) {
        holding("bob", "cardKnight", held);
        bobChat->say("PRIVMSG ana :donate,cardKnight");
        EXPECT_TRUE(bobChat->hears("NOTICE bob :undonated,cardKnight,ana,unheld\r\n"));
        EXPECT_EQ(donations(), 0) << held << " copies give nothing";
        EXPECT_EQ(copies("bob", "cardKnight"), held);
    }

    // Typed twice into the chat, by a donor whose game takes nothing: only the copies that are there count.
    holding("bob", "cardKnight", 3);
    bobChat->say("PRIVMSG ana :donate,cardKnight");
    bobChat->say("PRIVMSG ana :donate,cardKnight");
    // With the two before.
    EXPECT_TRUE(eventually([&] { return occurrences(bobChat->heardSoFar(), ",cardKnight,ana,unheld\r\n") == 3; }));
    // Of three copies the first line takes two. The second finds one left and is answered with
    // "unheld", the third such notice after the two from the loop.
    EXPECT_EQ(occurrences(bobChat->heardSoFar(), "NOTICE bob :donated,cardKnight,ana\r\n"), 1);
    EXPECT_EQ(donations(), 1);
    EXPECT_EQ(copies("bob", "cardKnight"), 1);
    // The donor's total grows by the two copies given, while the requester's count grows by one
    // for the donation.
    EXPECT_EQ(server->account("bob")->donations, 2);
    EXPECT_EQ(server->account("ana")->requestReceived, 1);
}

TEST_F(ChatGateTest, ALoginEndsThePlayersOtherChatSessions) {
    FormClient ana = member("ana", "Owls");
    FormClient bob = member("bob", "Owls");
    holding("bob", "cardOgre", 10);
    const auto bobChat = inClan(bob, "bob", "Owls");
    const auto formerChat = inClan(ana, "ana", "Owls");
    request(ana, "cardOgre");

    // Whichever device it comes from, a login leaves only its own secret good.
    ana.logIn();
    EXPECT_TRUE(formerChat->hears("ERROR :Closing link"));
    EXPECT_TRUE(formerChat->isShut());
    bobChat->say("PRIVMSG #owls :anyone there?");
    bobChat->say("PRIVMSG ana :donate,cardOgre");
    // The request is still open, but Ana's connection ended with her login. The donation is turned
    // down before anything is taken, so Bob keeps his 10 copies.
    EXPECT_TRUE(bobChat->hears("NOTICE bob :undonated,cardOgre,ana,away\r\n"));
    EXPECT_EQ(server->account("ana")->requestReceived, 0);
    EXPECT_EQ(copies("bob", "cardOgre"), 10);

    // Gets in because inClan fetches the secret that the latest login made.
    const auto newChat = inClan(ana, "ana", "Owls");
    bobChat->say("PRIVMSG #owls :welcome back");
    EXPECT_TRUE(newChat->hears("welcome back"));
}

TEST_F(ChatGateTest, EachPlayerKeepsToAPaceOfLines) {
    FormClient ana = member("ana", "Owls");
    FormClient bob = member("bob", "Owls");
    FormClient cid = player("cid");
    const auto anaChat = inClan(ana, "ana", "Owls");
    const auto bobChat = inClan(bob, "bob", "Owls");
    RawChatter loner(port(), "cid", secretOf(cid));
    ASSERT_TRUE(loner.hears(" 001 cid"));

    // Bob floods his clan's channel and cid, who is in no clan, whispers to Ana. Of the 300 lines
    // of either kind fewer than 75 may reach her.
    constexpr int flood = 300;
    for (int line = 0; line < flood; ++line) {
        bobChat->say(fmt::format("PRIVMSG #owls :flood {}", line));
        loner.say(fmt::format("PRIVMSG ana :whisper {}", line));
    }
    EXPECT_THAT(bobChat->heardSoFar(), HasSubstr(" 263 bob PRIVMSG :"));
    EXPECT_THAT(loner.heardSoFar(), HasSubstr(" 263 cid PRIVMSG :"));
    const std::string heard = anaChat->heardSoFar();
    EXPECT_LT(occurrences(heard, ":flood "), flood / 4) << heard;
    EXPECT_LT(occurrences(heard, ":whisper "), flood / 4) << heard;
    EXPECT_THAT(logged(), HasSubstr("Refusing lines from bob"));

    // Connecting again starts no new pace.
    RawChatter again(port(), "cid", secretOf(cid));
    // The new connection is welcomed, but its first message is refused: the pace belongs to the
    // player and not to the connection.
    ASSERT_TRUE(again.hears(" 001 cid"));
    again.say("PRIVMSG ana :once more");
    EXPECT_TRUE(again.hears(" 263 cid PRIVMSG :"));
}

TEST_F(ChatGateTest, LinesBeforeTheWelcomeAreHeldAndAnOverlongOneIsRefusedWithAReply) {
    FormClient ana = member("ana", "Owls");
    const auto anaChat = inClan(ana, "ana", "Owls");
    FormClient bob = member("bob", "Owls");
    RawChatter bobChat(port());
    // Everything from the password to the first message goes out in one piece, before any reply is
    // read. The message can reach Ana only if the gate keeps the later lines until the
    // registration and the join are done.
    bobChat.say(
        fmt::format("PASS {}\r\nNICK bob\r\nUSER bob 0 * :bob\r\nJOIN #owls\r\nPRIVMSG #owls :at once", secretOf(bob)));
    EXPECT_TRUE(bobChat.hears("JOIN :#owls"));
    EXPECT_TRUE(anaChat->hears(" :at once"));

    // Longer than the 512 bytes that IRC allows a line. The line is dropped as a whole and the
    // connection stays usable, as the next message shows.
    bobChat.say("PRIVMSG #owls :" + std::string(600, 'o'));
    bobChat.say("PRIVMSG #owls :still here");
    EXPECT_TRUE(anaChat->hears(" :still here"));
    EXPECT_THAT(bobChat.heardSoFar(), HasSubstr(" 417 bob :"));
    EXPECT_THAT(anaChat->heardSoFar(), Not(HasSubstr("ooooo")));
}

TEST_F(ChatGateTest, TheChatHoldsConnectionsOnlyUpToItsShareOfTheDescriptors) {
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &before), 0);
    rlimit lowered = before;
    // Lowers the soft limit only. The hard one stays, so the process may raise the soft limit
    // again afterwards.
    lowered.rlim_cur = 512;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
    // Serves as a scope guard: the deleter puts the old limit back however the test ends, a failed
    // assertion included. `before` is declared earlier and so still exists when the deleter runs.
    const std::unique_ptr<void, std::function<void(void*)>> restore(
        &before, [](void* limit) { setrlimit(RLIMIT_NOFILE, static_cast<rlimit*>(limit)); });
    // On ports of its own: the ones just given up may be taken by another program in the meantime.
    server.reset();
    server = startServer();
    // Worked out from the same limit that the server was started under, so the test follows any
    // change to the share.
    const std::size_t most = limits::chatConnectionsWithin(lowered.rlim_cur);

    std::vector<std::unique_ptr<RawChatter>> flood;
    for (std::uint8_t from = 2; flood.size() < most + limits::chatConnectionsPerAddress; ++from) {
        for (std::size_t open = 0; open < limits::chatConnectionsPerAddress; ++open) {
            flood.push_back(std::make_unique<RawChatter>(port(), from));
        }
    }
    // Looks at each connection once without waiting; the waiting is left to eventually.
    const auto refused = [&] {
        return std::ranges::count_if(flood, [](auto& chatter) { return chatter->isShutNow(); });
    };
    EXPECT_TRUE(eventually([&] { return refused() == limits::chatConnectionsPerAddress; })) << refused();
    EXPECT_THAT(logged(), HasSubstr(fmt::format("the chat holds {} at once", most)));

    FormClient ana = member("ana", "Owls");
    EXPECT_EQ(ana.post("uChatPass").status, 200) << "HTTP still answers";
    // Erasing the chatter closes its socket.
    flood.erase(flood.begin());  // One leaves, and a player takes its place.
    const auto anaChat = inClan(ana, "ana", "Owls");
    EXPECT_TRUE(anaChat->hears("JOIN :#Owls"));
}

TEST_F(ChatGateTest, ADatabaseThatGoesAwayCostsOnlyTheLinesThatNeedIt) {
    if (options.databaseUrl.empty()) GTEST_SKIP() << "needs tools/with-postgres";
    // A random name, by which the server's own connections can be picked out among all those in
    // PostgreSQL.
    const std::string clientName = lowerCase(randomText(12));
    // Hands back the address without the name and leaves the one with it in the options. The
    // test's own connections therefore do not carry the name and are not ended with the server's.
    const std::string url = std::exchange(options.databaseUrl, options.databaseUrl + "&application_name=" + clientName);
    server.reset();
    server = startServer();
    FormClient ana = member("ana", "Owls");
    FormClient bob = member("bob", "Owls");
    FormClient cid = member("cid", "Owls");
    holding("bob", "cardOgre", 10);
    request(ana, "cardOgre");
    const auto anaChat = inClan(ana, "ana", "Owls");
    const auto bobChat = inClan(bob, "bob", "Owls");
    // Fetched while the database can still be reached, so that the refusal below is the chat's and
    // not that of the HTTP request.
    const std::string cidSecret = secretOf(cid);

    // From another database of the same PostgreSQL, no new connection is let in and the server's are ended.
    const std::string name = Database({}, url).transact(
        [](Sql& sql) { return sql.value<std::string>("SELECT current_database()").value(); });
    Connection outside(Dialect::Postgres, replaceAll(url, "/" + name + "?", "/template1?"));
    const auto allowConnections = [&](bool allowed) {
        EXPECT_TRUE(outside.tryTransaction([&](Sql& sql) {
            sql.execute(fmt::format("ALTER DATABASE \"{}\" ALLOW_CONNECTIONS {}", name, allowed));
            // The second argument of pg_terminate_backend is a time in milliseconds: PostgreSQL
            // waits up to five seconds for each connection to end.
            if (!allowed) {
                sql.execute(
                    "SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity WHERE application_name = :name",
                    clientName);
            }
        }));
    };
    allowConnections(false);
    bobChat->say("PRIVMSG ana :donate,cardOgre");
    EXPECT_TRUE(bobChat->hears("NOTICE bob :undonated,cardOgre,ana,busy\r\n"));
    // Registering needs the account to check the secret, so it is turned away with a reason. Talk
    // in a channel already joined goes on without the database.
    RawChatter refused(port(), "cid", cidSecret);
    EXPECT_TRUE(refused.hears("ERROR :Closing link: the chat is busy"));
    EXPECT_TRUE(refused.isShut());
    bobChat->say("PRIVMSG #owls :still talking");
    EXPECT_TRUE(anaChat->hears("still talking"));
    EXPECT_THAT(logged(), HasSubstr("since the accounts failed"));

    allowConnections(true);
    bobChat->say("PRIVMSG ana :donate,cardOgre");
    EXPECT_TRUE(bobChat->hears("NOTICE bob :donated,cardOgre,ana\r\n"));
    // One donation takes two of the ten copies. The one answered with "busy" took none, or there
    // would be fewer than 8.
    EXPECT_EQ(copies("bob", "cardOgre"), 8);
    const auto cidChat = inClan(cid, "cid", "Owls");
    EXPECT_TRUE(cidChat->hears("JOIN :#Owls"));
}

TEST_F(ChatGateTest, AMemberWhoLeavesIsPutOutOfTheChannels) {
    FormClient ana = member("ana", "Owls");
    FormClient bob = member("bob", "Owls");
    const auto anaChat = inClan(ana, "ana", "Owls");
    const auto bobChat = inClan(bob, "bob", "Owls");

    // Leaves over HTTP while the chat connection stays open. Ana hears him part from the channels,
    // and his attempt to come back gets 474, as for any outsider.
    EXPECT_EQ(bob.post("uLeaveClan", {{field::clanName, "Owls"}}).text, "1");
    EXPECT_TRUE(anaChat->hears(":bob!"));
    EXPECT_TRUE(anaChat->hears("PART #Owlswhisper"));
    bobChat->say("JOIN #owls");
    EXPECT_TRUE(bobChat->hears(" 474 bob #owls "));
}

TEST_F(ChatGateTest, NoLineCarriesASecondCommandPastTheGate) {
    FormClient ana = member("ana", "Owls");
    FormClient eve = member("eve", "Foxes");
    const auto anaChat = inClan(ana, "ana", "Owls");
    RawChatter outsider(port(), "eve", secretOf(eve));
    ASSERT_TRUE(outsider.hears(" 001 eve"));
    // The server behind the gate ends a line at a lone carriage return as well.
    outsider.say("PRIVMSG #foxes :hi\rJOIN #owls");
    outsider.say("WHO eve\rPRIVMSG #owls :let me in");
    // The length is given because the text holds a zero byte, where a plain C string would end.
    outsider.say(std::string("WHO eve\0\rJOIN #owls", 20));
    const std::string heard = outsider.heardSoFar();
    EXPECT_THAT(heard, Not(HasSubstr("JOIN :#owls"))) << heard;
    // One refusal for each of the three lines: they are turned down whole, so the harmless first
    // halves are not passed on either.
    EXPECT_EQ(occurrences(heard, " 417 eve "), 3) << heard;
    EXPECT_THAT(anaChat->heardSoFar(), AllOf(Not(HasSubstr("eve")), Not(HasSubstr("let me in"))));
}

}  // namespace
}  // namespace korvane::server

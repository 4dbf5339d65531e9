#include <set>

#include "server/backend/backend_fixture.h"
#include "server/backend/chat_helpers.h"

namespace korvane::server {
namespace {

using namespace testing;

class ChatGateTest : public BackendTest {
protected:
    ChatGateTest() {
        options.withChat = true;
        server = startServer();
    }

    FormClient member(const std::string& name, const std::string& clan) {
        FormClient client = player(name);
        joinClan(client, clan, founded);
        return client;
    }
    std::uint16_t port() const { return server->address().chatPort; }
    std::unique_ptr<RawChatter> inClan(FormClient& client, const std::string& nick, const std::string& clan) {
        return server::inClan(port(), client, nick, clan);
    }

    std::set<std::string> founded;
};

TEST_F(ChatGateTest, NoOneRegistersAsAPlayerWithoutThatPlayersSecret) {
    FormClient ana = member("ana", "Owls");
    const std::string secret = secretOf(ana);
    for (const std::string& wrong : {std::string(), std::string("*"), secret + "x", secretOf(ana).substr(1)}) {
        RawChatter impostor(port(), "ana", wrong);
        EXPECT_TRUE(impostor.hears(" 464 ana "));
        EXPECT_TRUE(impostor.isShut());
    }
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
    EXPECT_THAT(anaChat->heardSoFar(), AllOf(Not(HasSubstr("eve")), Not(HasSubstr("let me in"))));

    const auto bobChat = inClan(bob, "bob", "Owls");
    bobChat->say("PRIVMSG #owls :hello");
    EXPECT_TRUE(anaChat->hears(":bob!"));
    EXPECT_TRUE(anaChat->hears(" :hello"));
}

TEST_F(ChatGateTest, ADonationCountsOnlyForTheOpenRequestAndUpToWhatItAsks) {
    FormClient ana = member("ana", "Owls");
    FormClient bob = member("bob", "Owls");
    const auto anaChat = inClan(ana, "ana", "Owls");
    const auto bobChat = inClan(bob, "bob", "Owls");
    const auto donations = [&] { return occurrences(anaChat->heardSoFar(), "PRIVMSG ana :donate,"); };

    bobChat->say("PRIVMSG ana :donate,cardOgre");
    bobChat->heardSoFar();
    EXPECT_EQ(donations(), 0) << "nothing asked for";

    request(ana, "cardOgre");
    for (const auto* line : {"PRIVMSG ana :donate,cardArchers", "PRIVMSG ana,bob :donate,cardOgre",
                             "PRIVMSG ana :donate,cardOgre", "PRIVMSG ana :donate,cardOgre"}) {
        bobChat->say(line);
    }
    bobChat->heardSoFar();
    EXPECT_EQ(donations(), 2) << "a rare asks for two";

    request(ana, "cardOgre");
    bobChat->say("PRIVMSG ana :donate,cardOgre");
    bobChat->say("PRIVMSG ana :thanks for asking");
    EXPECT_TRUE(anaChat->hears("thanks for asking"));
    EXPECT_EQ(donations(), 3) << "a new request";
    EXPECT_TRUE(
        eventually([&] { return occurrences(bobChat->heardSoFar(), "NOTICE bob :donated,cardOgre,ana\r\n") == 3; }));
}

TEST_F(ChatGateTest, TheDonorHearsThatADonationReachedTheRequesterOrWhyItWentNowhere) {
    FormClient ana = member("ana", "Owls");
    FormClient bob = member("bob", "Owls");
    request(ana, "cardOgre");
    const auto bobChat = inClan(bob, "bob", "Owls");
    bobChat->say("PRIVMSG ana :donate,cardOgre");
    EXPECT_TRUE(bobChat->hears(":chat.korvane NOTICE bob :undonated,cardOgre,ana,away\r\n"));

    const auto anaChat = inClan(ana, "ana", "Owls");
    bobChat->say("PRIVMSG ANA :donate,cardOgre");
    EXPECT_TRUE(anaChat->hears(" PRIVMSG ana :donate,cardOgre\r\n"));
    EXPECT_TRUE(bobChat->hears(":chat.korvane NOTICE bob :donated,cardOgre,ana\r\n"));

    // Nobody but the gate can say so, and the one that went nowhere still counts for nothing.
    anaChat->say("NOTICE bob :donated,cardOgre,ana");
    anaChat->say("PRIVMSG bob :donated,cardOgre,ana");
    EXPECT_TRUE(bobChat->hears(":ana!"));
    bobChat->say("PRIVMSG ana :donate,cardOgre");
    EXPECT_TRUE(anaChat->hears(":bob!"));
    // The requester's gate answers after the requester has it.
    EXPECT_TRUE(eventually([&] { return occurrences(bobChat->heardSoFar(), "NOTICE bob :donated,") == 2; }));
    const std::string heard = bobChat->heardSoFar();
    EXPECT_EQ(occurrences(heard, "NOTICE bob :donated,"), 2) << heard;
    EXPECT_EQ(occurrences(heard, "PRIVMSG bob :donated,"), 1) << heard;
    EXPECT_EQ(occurrences(anaChat->heardSoFar(), "PRIVMSG ana :donate,"), 2);
}

TEST_F(ChatGateTest, ARestartForgetsNoDonationCounted) {
    FormClient ana = member("ana", "Owls");
    FormClient bob = member("bob", "Owls");
    request(ana, "cardOgre");
    const auto given = [&](int donations) {
        const auto anaChat = inClan(ana, "ana", "Owls");
        const auto bobChat = inClan(bob, "bob", "Owls");
        for (int donation = 0; donation < donations; ++donation) bobChat->say("PRIVMSG ana :donate,cardOgre");
        bobChat->heardSoFar();
        return occurrences(anaChat->heardSoFar(), "PRIVMSG ana :donate,");
    };
    EXPECT_EQ(given(1), 1);

    options.formerAddress = server->address();
    server.reset();
    server = startServer();
    EXPECT_EQ(given(2), 1) << "a rare asks for two";
}

TEST_F(ChatGateTest, AMemberWhoLeavesIsPutOutOfTheChannels) {
    FormClient ana = member("ana", "Owls");
    FormClient bob = member("bob", "Owls");
    const auto anaChat = inClan(ana, "ana", "Owls");
    const auto bobChat = inClan(bob, "bob", "Owls");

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
    outsider.say(std::string("WHO eve\0\rJOIN #owls", 20));
    const std::string heard = outsider.heardSoFar();
    EXPECT_THAT(heard, Not(HasSubstr("JOIN :#owls"))) << heard;
    EXPECT_EQ(occurrences(heard, " 417 eve "), 3) << heard;
    EXPECT_THAT(anaChat->heardSoFar(), AllOf(Not(HasSubstr("eve")), Not(HasSubstr("let me in"))));
}

}  // namespace
}  // namespace korvane::server

/*
 * Plays the clan chat with real game clients, a hand-driven chat client and a scripted server, and
 * checks what everyone reads, how card counts move and when the controls take input. Most tests
 * let ClanPlayers sign players up and bring them online, then act through taps and typed text;
 * chatThrough and then welcome put a ScriptedPeer in place of the real chat server. Lines cross
 * real sockets, so results are awaited with reads or comesTrue. Where nothing should happen, a
 * later line or a fresh login follows, so that a wrong effect has had its chance to show.
 */
#include "engine/render/flat/text_layout.h"
#include "engine/ui/button.h"
#include "engine/ui/text_field.h"
#include "platform/http/http.h"
#include "social/clan_players.h"
#include "support/form_client.h"
#include "support/outside_chatter.h"

namespace korvane {
namespace {

using testing::HasSubstr;

class ClanChat : public ClanPlayers {
protected:
    // Counts what the client believes it holds; wrap the player in logInAgain to see what the
    // backend has stored.
    static int copies(const Player& player, std::string_view card) {
        return managerOf(player).cardsQty[managerOf(player).getCardIndex(card)];
    }
    // The index is looked up here and captured by value, so the change can run after this function
    // has returned. An unknown card name would throw at value().
    static Change holding(int archers) {
        const int index = rules::Catalogue::load().indexOf("cardArchers").value();
        return [=](server::Account& account) { account.cards[index].count = archers; };
    }
    static void request(Player& player, const std::string& card) {
        player.tap("btn_request_cards");
        player.tap("request_" + card);
    }
    // Seeing the entry is not the end of the wait: a little more game time passes before the
    // caller taps on it.
    void untilRequestShows(const Player& player, const std::string& card) {
        EXPECT_TRUE(comesTrue([&] { return player.shown(card + "requested"); }));
        harness.wait(0.2);
    }
    int chatPort() const { return harness.server().address().chatPort; }
    /// The player's chat connects to `chatServer`, which says what the test has it say.
    void chatThrough(ScriptedPeer& chatServer, Player& player) {
        // A peer that does not listen refuses connections, so this has to come before GoChat.
        chatServer.listen();
        // Works on a copy in which only the chat port differs, so that web requests still reach
        // the real backend.
        ServerAddress address = player.service<Http>().server();
        address.chatPort = static_cast<std::uint16_t>(chatServer.port);
        player.service<Http>().setServer(address);
        chatOf(player).GoChat();
        // The game has to keep running frames while the peer waits for its connection.
        chatServer.accept([&] { harness.frame(); });
    }
    /// Into the clan's three channels.
    void welcome(ScriptedPeer& chatServer, Player& player) {
        const std::string& nick = chatOf(player).nickname;
        // Reply 001 is what registers the client; until it comes, the client has not been let in.
        chatServer.write(fmt::format(":srv 001 {} :Welcome\r\n", nick));
        // Waits for the last of the client's own join lines, the one for the whisper channel,
        // before any join is confirmed.
        chatServer.readUntil("whisper\r\n", [&] { harness.frame(); });
        for (const auto* channel : {"#Owls", "#Owlsrequests", "#Owlswhisper"}) {
            // The sender carries the player's own nick, which marks the join as the player's and
            // not another member's.
            chatServer.write(fmt::format(":{}!a@h JOIN :{}\r\n", nick, channel));
        }
        EXPECT_TRUE(comesTrue([&] { return chatOf(player).online(); }));
    }
    /// A member of the clan who chats with a client of another make, under the own chat secret.
    OutsideChatter outsideMember(const std::string& name, const std::string& clan) {
        // The third argument is the name padded with the letter A to 32 characters: "eve" gets 29
        // of them.
        FormClient form(harness.server().address().httpPort, name, fmt::format("{:A<32}", name));
        EXPECT_EQ(form.signUp().text, "1");
        form.logIn();
        // The clan is joined before the chat password is asked for, since the chatter is to speak
        // as a member.
        EXPECT_EQ(form.post("uJoinClan", {{rules::field::clanName, clan}}).text, "1");
        // IRC compares channel names without regard to case, so "#owls" meets the players in
        // "#Owls".
        return {name, chatPort(), "#" + lowerCase(clan), form.post("uChatPass").text};
    }
};

// The whole course of a clan chat with the real servers. A donation costs the donor two copies and
// gives the requester one, so two of them take bob from 5 to 3 to 1 and ana from 1 to 3.
TEST_F(ClanChat, TwoPlayersFoundJoinTalkRequestAndDonate) {
    Player& ana = found("ana", "Owls");
    Player& bob = arrive("bob", holding(5));
    openSearch(bob);
    EXPECT_EQ(bob.text("rowName"), "Owls");
    EXPECT_EQ(bob.text("clanSearchList/slogan"), "We fly by night");
    // Closed again because join opens the search itself.
    bob.tap("btn_close_clan_search");
    join(bob);

    say(ana, "Welcome, bob!");
    EXPECT_TRUE(reads(bob, "<color=#FFE24DFF><b>ana</b><color=#FFFFFF>: Welcome, bob!</color>"));
    // Both lists must match to the last tag, the sender's own line included.
    EXPECT_EQ(linesOf(ana), linesOf(bob));
    bob.type("chatInput", "¡Hola!");
    bob.tap("btn_chat_send");
    EXPECT_TRUE(reads(ana, ": ¡Hola!"));
    EXPECT_EQ(bob.text("chatInput"), "");

    request(ana, "cardArchers");
    untilRequestShows(bob, "cardArchers");
    EXPECT_EQ(bob.text("requester"), "ana");
    for (int tap = 0; tap < 2; ++tap) bob.tap("btn_donate");
    EXPECT_TRUE(reads(bob, "You sent a card to ana"));
    EXPECT_TRUE(reads(ana, "bob Sent you a card"));
    EXPECT_TRUE(comesTrue([&] { return ana.text("received") == "2"; }));
    EXPECT_FALSE(ana.get<Button>("btn_donate").interactable) << "her own request";
    EXPECT_FALSE(bob.get<Button>("btn_donate").interactable) << "one copy is left";
    EXPECT_EQ(ana.field("cardAmount", "cardHas", "cardArchers"), "3");

    // A fresh login replaces the client's counts by the backend's, which shows that the gifts were
    // stored and not just displayed.
    EXPECT_EQ(copies(logInAgain(ana), "cardArchers"), 3);
    EXPECT_TRUE(comesTrue([&] { return !bob.shown("cardArchersrequested"); })) << "she has left the chat";
    EXPECT_EQ(copies(logInAgain(bob), "cardArchers"), 1);
    // Only the entry in the chat goes with her; the account still remembers the request.
    EXPECT_EQ(harness.server().account("ana")->requestedCard, "cardArchers");
}

TEST_F(ClanChat, ADonorPaysOnlyForADonationThatReachesTheRequester) {
    Player& ana = found("ana", "Owls");
    Player& bob = join(arrive("bob", holding(5)));
    // Taken before anything is given, so the later checks do not depend on how many copies a new
    // player starts with.
    const int asked = copies(ana, "cardArchers");
    request(ana, "cardArchers");
    untilRequestShows(bob, "cardArchers");

    // Asked for anew, but not in the chat.
    ASSERT_TRUE(harness.server().changeAccount("ana", [](auto& account) { account.requestedCard = "cardOgre"; }));
    // The chat still shows archers while the account now asks for an ogre, so the backend turns
    // the donation down and bob's five copies must all come back.
    bob.tap("btn_donate");
    EXPECT_TRUE(reads(bob, "ana's request takes no more: your cards stay yours"));
    EXPECT_EQ(copies(bob, "cardArchers"), 5);
    EXPECT_TRUE(bob.get<Button>("btn_donate").interactable);

    // Two donations of the five copies may wait for their answers at once, but not three.
    request(ana, "cardArchers");
    // Lets the renewed request reach the backend before bob answers it.
    harness.wait(0.5);
    // Sent to the object and not tapped, so the limit must hold in the handler itself. At two
    // copies each, the first two leave 5 - 4 = 1, too few for a third.
    for (int tap = 0; tap < 3; ++tap) bob.object("btn_donate").send("sendRequest");
    EXPECT_TRUE(comesTrue([&] { return copies(bob, "cardArchers") == 1; }));
    EXPECT_TRUE(comesTrue([&] { return copies(ana, "cardArchers") == asked + 2; }));
    // Gives a third donation time to show up if one was sent after all.
    harness.wait(0.5);
    EXPECT_EQ(copies(logInAgain(bob), "cardArchers"), 1);
    EXPECT_EQ(copies(logInAgain(ana), "cardArchers"), asked + 2);
}

TEST_F(ClanChat, AnIndependentClientReadsAndIsReadLiterally) {
    Player& ana = found("ana", "Owls");
    const OutsideChatter eve = outsideMember("eve", "Owls");
    ASSERT_TRUE(eve.join());

    // A hundred emoji of four bytes each: the limit of the text field counts characters, not the
    // 400 bytes. The line end in the check below shows that "too much" was cut off.
    const std::string longest = replaceAll(std::string(100, '*'), "*", "😀");
    say(ana, longest + "too much");
    EXPECT_TRUE(comesTrue([&] { return eve.hasSeen("<ana> " + longest + "\n"); }));
    eve.say("</color><b>boo");
    // Mark-up from outside has to appear as plain characters; otherwise its closing tag would end
    // the colour of the line early.
    EXPECT_TRUE(reads(ana, ": " + literally("</color><b>boo") + "</color>"));
    EXPECT_THAT(linesOf(ana).back(), testing::Not(HasSubstr("<b>boo")));
}

TEST_F(ClanChat, OnlyAPrivateDonationForTheOpenRequestCounts) {
    Player& ana = found("ana", "Owls");
    const OutsideChatter eve = outsideMember("eve", "Owls");
    const int ogre = rules::Catalogue::load().indexOf("cardOgre").value();
    // Six copies are enough for three donations, so the third gift further down fails because the
    // request is complete and not because eve has run out.
    ASSERT_TRUE(harness.server().changeAccount("eve", [=](auto& account) { account.cards[ogre].count = 6; }));
    ASSERT_TRUE(eve.join());
    request(ana, "cardArchers");
    // The second request replaces the first as the open one, although the entries of both stay in
    // the chat.
    request(ana, "cardOgre");
    // Copied before any donation, with one ogre added: exactly one of the lines below may change
    // the counts.
    auto expected = managerOf(ana).cardsQty;
    ++expected[managerOf(ana).getCardIndex("cardOgre")];

    // Each line but the last has to leave the cards alone: plain talk, a card that was not asked
    // for, no card, the replaced request, a donation said in a channel, and a request for a card
    // that does not exist. The last one is private and names the open request.
    for (const auto* line :
         {"ana :hello", "ana :hello,cardArchers", "ana :donate,cardWitch", "ana :donate,", "ana :donate,cardArchers",
          "#Owlswhisper :donate,cardOgre", "#Owlsrequests :needs,cardNone", "ana :donate,cardOgre"}) {
        // One sender's lines arrive in order, so once the last has shown its effect the others
        // have arrived too.
        eve.command(fmt::format("PRIVMSG {}", line));
    }
    EXPECT_TRUE(reads(ana, "eve Sent you a card"));
    EXPECT_TRUE(reads(ana, "eve whispers: hello"));
    EXPECT_EQ(managerOf(ana).cardsQty, expected);
    EXPECT_EQ(ana.scene().findAll("btn_donate").size(), 2U);

    // A rare card's request is complete with two, and asks for no more.
    for (int gift = 0; gift < 2; ++gift) eve.command("PRIVMSG ana :donate,cardOgre");
    // One ogre came above, so the first of these two gifts fills the request and the second must
    // add nothing.
    EXPECT_TRUE(comesTrue([&] { return !ana.shown("cardOgrerequested"); }));
    // A round trip through the chat before counting, so that the surplus gift has had time to
    // arrive.
    say(ana, "done");
    EXPECT_TRUE(comesTrue([&] { return eve.hasSeen("done"); }));
    ++expected[managerOf(ana).getCardIndex("cardOgre")];
    EXPECT_EQ(managerOf(ana).cardsQty, expected);
    EXPECT_EQ(ana.text("cardArchersrequested/received"), "0");
}

TEST_F(ClanChat, ALineTooLongForTheServerIsCutToItsBytes) {
    Player& ana = found("ana", "Owls");
    Player& bob = join(arrive("bob"));
    std::string accents;
    for (int letter = 0; letter < 250; ++letter) accents += "é";
    // Handed to the chat directly, because typing would stop at 100 characters. The text has 250
    // letters of two bytes and a "!", 501 bytes in all.
    chatOf(ana).OnSubmit(accents + "!");
    // The server may cut it further, to fit the sender's name in front of it.
    EXPECT_TRUE(reads(ana, ": " + accents.substr(0, 494) + "</color>"));
    EXPECT_TRUE(reads(bob, ": " + accents.substr(0, 400)));
    say(ana, "still here");
    EXPECT_TRUE(reads(bob, "still here"));
}

TEST_F(ClanChat, NoOneCanDonateForACardThatCannotBeAskedFor) {
    Player& ana = found("ana", "Owls");
    const int mole = rules::Catalogue::load().indexOf("cardMole").value();
    Player& bob = join(arrive("bob", [=](server::Account& account) { account.cards[mole].count = 5; }));
    // The command puts the request straight into the requests channel, past the button and the
    // backend, so bob sees an entry that nobody may serve.
    say(ana, "/r needs,cardMole");
    untilRequestShows(bob, "cardMole");
    EXPECT_FALSE(bob.get<Button>("btn_donate").interactable);
    // Goes past the disabled button to see that the handler refuses as well.
    bob.object("btn_donate").send("sendRequest");
    EXPECT_EQ(copies(bob, "cardMole"), 5);

    // Nor for a request that the backend did not take.
    const auto elsewhere = [](server::Account& account) { account.activeDevice = "another"; };
    ASSERT_TRUE(harness.server().changeAccount("ana", elsewhere));
    request(ana, "cardArchers");
    harness.wait(0.5);
    // Follows the request on the same connection, so once bob reads this, a request sent earlier
    // would have reached him as well.
    say(ana, "asked");
    EXPECT_TRUE(reads(bob, "asked"));
    EXPECT_FALSE(bob.shown("cardArchersrequested"));
}

TEST_F(ClanChat, SaysWhyItIsNotInTheClanAndTakesNoLinesUntilItIs) {
    Player& ana = found("ana", "Owls");
    ScriptedPeer chatServer;
    const auto usable = [&] {
        return std::array{ana.get<TextField>("chatInput").interactable,
                          ana.get<Button>("btn_request_cards").interactable};
    };
    chatThrough(chatServer, ana);
    // Announced before the line that causes it, as the refusal below is also logged as an error.
    ana.expectError("irc error:parse_reply");

    // Reply 433 refuses the nick. The client is connected but not registered, so it must give the
    // reason and keep the controls off.
    chatServer.write(":srv 433 * ana :Nickname is already in use\r\n");
    EXPECT_TRUE(reads(ana, "Nickname is already in use[433]"));
    EXPECT_EQ(usable(), (std::array{false, false}));

    welcome(chatServer, ana);
    EXPECT_EQ(usable(), (std::array{true, true}));

    // Losing one of the three channels is enough to count as offline.
    chatServer.write(":bob!b@h KICK #Owlsrequests ana :out\r\n");
    EXPECT_TRUE(reads(ana, "kicked from channel #Owlsrequests by bob(out)"));
    EXPECT_FALSE(chatOf(ana).online());
    EXPECT_EQ(usable(), (std::array{false, false}));
}

TEST_F(ClanChat, ThePanelKeepsOnlyTheNewestEntriesHoweverMuchComes) {
    Player& ana = found("ana", "Owls");
    ScriptedPeer chatServer;
    chatThrough(chatServer, ana);
    welcome(chatServer, ana);

    std::string flood;
    for (int line = 0; line < 1000; ++line) flood += fmt::format(":eve!e@h PRIVMSG #Owls :line {}\r\n", line);
    // A single write, so that many lines can reach the client within one frame.
    chatServer.write(flood);
    // The "<" begins the closing tag, so the number has to end there.
    EXPECT_TRUE(reads(ana, ": line 999<"));
    harness.frame();
    const auto lines = linesOf(ana);
    ASSERT_EQ(lines.size(), 100U);
    EXPECT_THAT(lines.front(), HasSubstr(": line 900<"));
}

TEST_F(ClanChat, CommandsRouteATextAndATapBeginsAWhisper) {
    Player& ana = found("ana", "Owls");
    Player& bob = join(arrive("bob"));
    // Blank text, an unknown command, a whisper without words and a whisper to herself in other
    // letters: none may be sent.
    for (const auto* unsent : {"  ", "/x hi", "/w bob", "/w ANA hi"}) say(ana, unsent);
    ana.type("chatInput", "left without the return key");
    // Leaving the field by a tap elsewhere must not count as submitting it.
    ana.tap("nav_clan");
    EXPECT_THAT(linesOf(ana), testing::IsEmpty());
    EXPECT_TRUE(ana.logged("invalid whisper format") && ana.logged("cant whisper to self"));

    say(ana, "hi all");
    EXPECT_TRUE(reads(bob, "hi all"));
    // Had one of the earlier texts gone out, it would stand in bob's list before this one.
    EXPECT_EQ(linesOf(bob).size(), 1U);
    bob.tap("chat-text(Clone)");
    EXPECT_EQ(bob.text("chatInput"), "/w ana ");
    say(bob, "/w ana just you");
    EXPECT_TRUE(reads(ana, "bob whispers: just you"));
    EXPECT_TRUE(reads(bob, "To ana: just you"));
}

TEST_F(ClanChat, TakesNoCardsWhileItsServerIsAwayAndComesBackByItself) {
    Player& ana = found("ana", "Owls");
    Player& bob = join(arrive("bob", holding(4)));
    for (Player* player : {&ana, &bob}) {
        player->expectError("Connect Failed");
        // Set before GoChat is called again, so that the new connection tries again after one
        // second and the test need not wait long.
        chatOf(*player).reconnectSeconds = 1;
        chatOf(*player).GoChat();
        untilOnline(*player);
    }
    request(ana, "cardArchers");
    untilRequestShows(bob, "cardArchers");

    harness.server().restartChat();
    EXPECT_TRUE(reads(bob, "<i>Disconnected</i>"));
    // The entry outlives the connection, but a donation now could not be sent, so it must not cost
    // bob anything.
    bob.object("btn_donate").send("sendRequest");
    EXPECT_EQ(copies(bob, "cardArchers"), 4);
    EXPECT_TRUE(reads(ana, "<i>Disconnected</i>"));

    // Ana has to be back before bob donates, because a private line reaches only those who are
    // connected.
    untilOnline(ana);
    untilOnline(bob).tap("btn_donate");
    // One donation after the reconnect: bob goes from 4 to 2 and ana from 1 to 2.
    EXPECT_TRUE(comesTrue([&] { return copies(ana, "cardArchers") == 2; }));
    EXPECT_TRUE(comesTrue([&] { return copies(bob, "cardArchers") == 2; }));
}

TEST_F(ClanChat, ANewClanShowsNothingOfTheOldOne) {
    Player& ana = found("ana", "Owls");
    // The coins pay for the clan he founds after leaving.
    Player& bob = join(arrive("bob", [](auto& account) { account.coins = 1000; }));
    say(ana, "owl secrets");
    EXPECT_TRUE(reads(bob, "owl secrets"));

    leave(bob);
    submitForm(bob, "Foxes");
    closeMessage(bob);
    untilOnline(bob);
    say(ana, "more owl secrets");
    // Sent after the clan line, so when the whisper arrives, anything bob still received from the
    // old clan would be there too. The list must hold the whisper alone.
    say(ana, "/w bob farewell");
    EXPECT_TRUE(reads(bob, "farewell"));
    EXPECT_EQ(linesOf(bob).size(), 1U);
}

}  // namespace
}  // namespace korvane

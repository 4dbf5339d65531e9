/*
 * Checks the connection byte by byte against a scripted peer: which events a received line raises,
 * what the senders write, and how the connection ends. IrcLines completes the login in SetUp, so
 * each test starts with nothing unread. As silence cannot be awaited, writtenSoFar and eventsOf
 * send a marker of their own and return what came before it. The IrcThread tests use their own
 * peers to see that the background thread ends.
 */
#include "social/irc/client.h"
#include "social/irc/line_reader.h"

namespace korvane::irc {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::StartsWith;

std::string repeated(std::string_view text, int times) {
    std::string result;
    while (times-- > 0) result += text;
    return result;
}

class IrcLines : public testing::Test {
protected:
    void SetUp() override {
        peer.listen();
        irc.connect();
        peer.accept();
        // Reads the login to its last byte, so that it cannot turn up in a test's own output.
        // Without a password the client sends "*" in its place.
        ASSERT_EQ(written("* ana\r\n"), "PASS *\r\nNICK ana\r\nUSER ana 4 * ana\r\n");
    }

    std::string written(std::string_view ending) {
        return peer.readUntil(ending, [this] { irc.update(); });
    }
    // Everything written since the last read. The client sends END behind it, and the text is cut
    // at the last END, so an empty result means that nothing was sent.
    std::string writtenSoFar() {
        irc.send("END");
        const auto bytes = written("END\r\n");
        return bytes.substr(0, bytes.rfind("END"));
    }
    // The events of one line or several. A join by "end" follows, and its event, with user and
    // host empty, is taken off again; a line that raises nothing gives an empty list.
    Texts eventsOf(Text line) {
        peer.write(line + "\r\n:end JOIN end\r\n");
        auto events = client.eventsUntil("Join|end|||end");
        events.pop_back();
        return events;
    }

    ScriptedPeer peer;
    // Comes after the peer, whose port it needs, and is destroyed before it.
    Client client{"ana", peer.port};
    Connection& irc = client.irc;
};

TEST_F(IrcLines, ReceivedLinesBecomeEvents) {
    // Besides the plain cases: CR or LF alone ends a line and empty lines count for nothing; a
    // byte that is not UTF-8 becomes the replacement character; an action in a channel is silent
    // while a private one is passed on; and a sender without user and host leaves those two fields
    // empty.
    const std::pair<std::string, Texts> cases[] = {
        {":srv 001 ana :Welcome", {"Registered"}},
        {":srv 383 ana :Service", {"Registered"}},
        {":b!u@h PRIVMSG #clan ::-)  two  spaces", {"Public|b|u|h|#clan|:-)  two  spaces"}},
        {":b!u@h PRIVMSG #ñu :a\xff", {"Public|b|u|h|#ñu|a\uFFFD"}},
        {":b!u@h PRIVMSG ana :psst", {"Private|b|u|h|psst"}},
        {":b!u@h PRIVMSG #clan :\001ACTION waves\001", {}},
        {":b!u@h PRIVMSG ana :\001ACTION\001", {"Private|b|u|h|\001ACTION\001"}},
        {":b!u@h JOIN :#clan", {"Join|b|u|h|#clan"}},
        {":b!u@h PART #clan\r:b!u@h PART #clan :see you\n\n", {"Part|b|u|h|#clan|", "Part|b|u|h|#clan|see you"}},
        {":b!u@h QUIT :gone home", {"Quit|b|u|h|gone home"}},
        {":b!u@h KICK #clan ana :too loud", {"Kick|b|u|h|#clan|ana|too loud"}},
        {":srv KILL ana", {"Kill|srv|||ana|"}},
        {":srv NOTICE ana :mind the gap\n:b!u@h NOTICE #clan :hi",
         {"Notice|srv|||ana|mind the gap", "Notice|b|u|h|#clan|hi"}},
        {"ERROR :Closing link", {"Error|parse:Closing link[IrcServerError]"}},
        {":srv WALLOPS :hi all", {"Error|parse_command:srv WALLOPS :hi all[UnparseableMessage]"}},
        {"NOTICE x\n:b MODE ana +i\n:srv 372 ana :motd", {}},
        {":srv 433 * ana :taken\n:srv 464 ana :no", {"Error|parse_reply:ana :taken[433]", "Error|parse_reply:no[464]"}},
    };
    for (const auto& [line, events] : cases) EXPECT_EQ(eventsOf(line), events) << line;
    // The refusals 433 and 464 above came after registration and must not undo it.
    EXPECT_TRUE(irc.registered);

    eventsOf("PING :one two");
    // The answer repeats the words of the PING but not its colon.
    EXPECT_EQ(writtenSoFar(), "PONG one two\r\n");
}

TEST_F(IrcLines, AMalformedLineIsReportedAndReadingGoesOn) {
    // One line for each way to be incomplete. The s after a literal keeps the zero byte, at which
    // a plain C string would end. The last line is ten times the permitted length.
    const std::string lines[] = {"PING",
                                 "word",
                                 ":b!u@h JOIN",
                                 ":b!u@h PRIVMSG #clan",
                                 ":b!u@h KICK #clan ana",
                                 ":b!u@h QUIT",
                                 ":srv 433 * ana",
                                 " JOIN #clan",
                                 ":b!u JOIN #clan",
                                 ":b!u@h PRIVMSG ana :a\0b"s,
                                 ":b!u@h PRIVMSG ana :" + std::string(10 * LineReader::longestLine, 'x')};
    for (Text line : lines) {
        // One error for each line, however long it is, and the marker behind it is still read.
        EXPECT_THAT(eventsOf(line), ElementsAre(StartsWith("Error|tcp_recv_while_connected:"))) << line.substr(0, 40);
    }
}

TEST_F(IrcLines, SendersBuildTheirLines) {
    irc.send_join("#clan");
    irc.send_join("#clan", "key");
    // With the "&" this name has 50 characters, the most that is taken; the next test has one of
    // 51 refused.
    irc.send_part("&" + repeated("c", 49));
    irc.send_part("bye now", {"#a", "+b"});
    irc.send_privatemsg("1[2", "psst");
    // 247 letters of two bytes and an "x" are 495 bytes, which with "PRIVMSG #clan :" (15) and the
    // line end (2) fill the 512 of a line.
    irc.send_publicmsg("#clan", repeated("ñ", 247) + "x");
    // After "QUIT :" 504 bytes are left. The emoji needs four but only one is free behind the 503,
    // so it goes whole, with all that follows.
    irc.send_quit(repeated("x", 503) + "😀 and more");
    EXPECT_EQ(writtenSoFar(), "JOIN #clan\r\nJOIN #clan key\r\nPART &" + repeated("c", 49) +
                                  "\r\nPART #a,+b :bye now\r\nPRIVMSG 1[2 :psst\r\nPRIVMSG #clan :" +
                                  repeated("ñ", 247) + "x\r\nQUIT :" + repeated("x", 503) + "\r\n");
}

TEST_F(IrcLines, SendersRefuseBadArgumentsInTheLogAlone) {
    irc.send(" \t");
    irc.send_join("#clan", "  ");
    irc.send_nick("12345");
    irc.send_join("clan");
    irc.send_part("#" + repeated("c", 50));
    irc.send_part("bye", {"#a", "#b c"});
    irc.send_publicmsg("#clan", " ");
    // 248 letters are 496 bytes, one more than fits. Unlike the reason of a quit, a message is
    // refused and not shortened.
    irc.send_publicmsg("#clan", repeated("ñ", 248));
    irc.send_privatemsg("a b", "psst");
    irc.send_quit("");

    EXPECT_EQ(writtenSoFar(), "");
    // These refusals are written to the log but never reach the callbacks.
    EXPECT_THAT(client.events, testing::IsEmpty());
    for (const auto* line :
         {"Nick: invalid(12345)", "Join: invalid channel name(clan)", "Part: invalid channel(#c",
          "Part: reason empty or invalid channels(", "PublicMessage: empty message or invalid channel(#clan)",
          "PublicMessage: message too long(496)", "PrivateMessage: empty message or invalid nick(a b)",
          "Quit: reason cant be empty."}) {
        EXPECT_TRUE(client.log.has(line)) << line;
    }
}

TEST_F(IrcLines, NoTextCanSmuggleACommandOrLeakAPassword) {
    // CR, LF and the zero byte could each end the line early, so that a server would read QUIT as
    // a command of its own.
    for (Text breaker : {"\r"s, "\n"s, "\0"s}) irc.send_publicmsg("#clan", "hi" + breaker + "QUIT");
    irc.send_pass("sesame\n");
    // 600 bytes, too long for a line. The error must not quote it as it does other lines, or the
    // password would stand in the log.
    irc.send_pass(repeated("sesame", 100));
    // One byte over the 510 that fit before the line end.
    irc.send(repeated("x", 511));

    EXPECT_EQ(writtenSoFar(), "");
    // Three texts, two passwords and one long line, with an event for each.
    ASSERT_EQ(client.events.size(), 6U);
    EXPECT_EQ(client.events.back(), "Error|send: exceeded max size(511):" + repeated("x", 511));
    EXPECT_FALSE(client.log.has("sesame"));
}

TEST_F(IrcLines, AFailingCallbackDoesNotRunAgain) {
    irc.OnError = [](Text message) { throw std::runtime_error(message); };
    // The error only waits here; its callback runs in the next update.
    irc.error("once");
    EXPECT_THROW(irc.update(), std::runtime_error);
    // The event has to leave the queue before its callback runs, or the same exception would come
    // back in every frame.
    EXPECT_NO_THROW(irc.update());
}

TEST_F(IrcLines, DisconnectingSaysGoodbyeOnceAndSilencesEvents) {
    irc.send_publicmsg("#clan", "last words");
    irc.disconnect();
    irc.disconnect();
    // What was sent before goes out first, and the second disconnect adds no other QUIT.
    EXPECT_EQ(written("Bye\r\n"), "PRIVMSG #clan :last words\r\nQUIT :Bye\r\n");
    EXPECT_THAT(client.events, testing::IsEmpty());

    // A connection that was closed can be used again, and it logs in from the start.
    irc.connect();
    peer.accept();
    EXPECT_THAT(written("* ana\r\n"), StartsWith("PASS *\r\n"));
}

TEST_F(IrcLines, AServerThatStopsReadingCannotStallTheGame) {
    ASSERT_TRUE(eventually([&] {
        // The peer never reads, so at about 100 kB a round the system's buffers fill up. The
        // client then has to give the connection up; waiting for room would stop the frame.
        for (int line = 0; line < 200; ++line) irc.send(std::string(500, 'x'));
        irc.update();
        return !client.events.empty();
    }));
    EXPECT_THAT(client.events, ElementsAre("Disconnected"));
}

TEST(IrcThread, EndsAfterARefusalUnlessItShouldReconnect) {
    // Not listening, so the connection is refused.
    const ScriptedPeer refusing;
    Client client("ana", refusing.port, false, "", "localhost");
    client.irc.connect();
    EXPECT_THAT(client.eventsUntil("ConnectFailed"), ElementsAre("ConnectFailed"));
    // The failure is reported before the thread is done, so its end has to be awaited separately.
    EXPECT_TRUE(eventually([&] { return client.log.has("irc thread terminated successfully"); }));
    EXPECT_TRUE(client.log.has("tcp_connect_to_server: Connect Failed("));
}

TEST(IrcThread, ClosingReleasesItWhereverItIs) {
    const ScriptedPeer refusing;
    const ScriptedPeer silent;
    // Listens but never accepts: the system completes the connection, and then no answer comes.
    silent.listen();
    // One that is not released holds up the test until it times out.
    for (int round = 0; round < 200; ++round) {
        // Rounds alternate between a silent and a refusing port, and every third uses a host name
        // that has to be looked up, so the thread is closed in different states.
        Client client("ana", round % 2 ? refusing.port : silent.port, true, "", round % 3 ? "127.0.0.1" : "localhost");
        // An hour until the next try, so a thread that is waiting to reconnect ends in time only
        // if closing wakes it.
        client.irc.autoreconnect_interval = 3600;
        client.irc.connect();
        // Connecting twice must not leave a second thread behind that nobody releases.
        client.irc.connect();
        // From 0 to 1990 microseconds, so that closing meets the thread a little later in each
        // round.
        std::this_thread::sleep_for(std::chrono::microseconds(10 * round));
    }
}

}  // namespace
}  // namespace korvane::irc

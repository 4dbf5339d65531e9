/*
 * Wraps a Connection so that each of its callbacks becomes a line of text in events, which tests
 * can compare. The callbacks run during irc.update, which eventsUntil repeats until a line
 * matches; a test therefore waits by naming the event it needs.
 */
#pragma once

#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "social/irc/connection.h"
#include "support/tcp_helpers.h"

namespace korvane::irc {

/// A connection that notes each of its events as "Name|argument|...".
struct Client {
    Client(Text nick, int port, bool autoreconnect = false, Text password = "", Text host = "127.0.0.1")
        : irc(nick, host, port, password, autoreconnect, log.log) {
        irc.OnError = note("Error");
        irc.OnConnectFailed = note("ConnectFailed");
        irc.OnRegistered = note("Registered");
        irc.OnDisconnected = note("Disconnected");
        irc.OnJoin = note("Join");
        irc.OnPart = note("Part");
        irc.OnPublic = note("Public");
        irc.OnPrivate = note("Private");
        irc.OnNotice = note("Notice");
        irc.OnQuit = note("Quit");
        irc.OnKick = note("Kick");
        irc.OnKill = note("Kill");
    }

    /// Runs frames until an event matches, and hands over all events so far.
    Texts eventsUntil(const testing::Matcher<Text>& last) {
        const bool happened = eventually([&] {
            irc.update();
            return testing::Value(events, testing::Contains(last));
        });
        EXPECT_TRUE(happened) << testing::DescribeMatcher<Text>(last) << " among " << testing::PrintToString(events);
        // Leaves the list empty, so a second wait for the same event needs a new one and cannot be
        // met by an old one.
        return std::exchange(events, {});
    }

    // Joins the event's name and arguments with bars: a join by b!u@h to #clan is noted as
    // "Join|b|u|h|#clan".
    struct Note {
        void operator()(const auto&... arguments) const {
            events.push_back(fmt::to_string(fmt::join(Texts{name, arguments...}, "|")));
        }
        // Refers to the list in the Client, which therefore has to stay where it is.
        Texts& events;
        std::string name;
    };
    Note note(std::string name) { return {events, std::move(name)}; }

    Texts events;
    RecordedLog log;
    // Declared last: it is built with the log and destroyed first, while its callbacks can still
    // reach events.
    Connection irc;
};

}  // namespace korvane::irc

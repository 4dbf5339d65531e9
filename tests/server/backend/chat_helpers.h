/*
 * Lets a test speak raw IRC on a socket and offers the HTTP calls that prepare for it. Sending
 * happens at once, while incoming bytes are collected whenever a method reads, and are kept for
 * the life of the object. To enter a clan's channels a player first joins the clan over HTTP, then
 * fetches a secret, registers with it, waits for the welcome and joins.
 */
#pragma once

#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "support/form_client.h"
#include "support/tcp_helpers.h"

namespace korvane::server {

/// A bare IRC connection: it writes what the test says and keeps all that it hears.
class RawChatter final {
public:
    /// From 127.0.0.`from`.
    explicit RawChatter(std::uint16_t port, std::uint8_t from = 1) {
        const sockaddr_in source{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK - 1 + from)}};
        EXPECT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&source), sizeof source), 0);
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
        EXPECT_EQ(::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
    // Sends the registration without waiting for the reply, so the caller checks whether it was
    // accepted. An empty secret means no PASS line.
    RawChatter(std::uint16_t port, const std::string& nick, const std::string& secret) : RawChatter(port) {
        if (!secret.empty()) say("PASS " + secret);
        say("NICK " + nick);
        say(fmt::format("USER {0} 0 * :{0}", nick));
    }
    ~RawChatter() { ::close(socket); }
    // The destructor closes the descriptor, so a copy would close it a second time.
    RawChatter(const RawChatter&) = delete;
    RawChatter& operator=(const RawChatter&) = delete;

    void say(std::string_view line) const {
        // MSG_NOSIGNAL keeps a write to a connection that the server has shut from ending the test
        // process with SIGPIPE.
        const std::string bytes = std::string(line) + "\r\n";
        ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }
    // Searches everything heard since connecting, so a text that came earlier counts too. To wait
    // for a repeat, count with occurrences instead.
    bool hears(std::string_view text) {
        return eventually([&] { return read().find(text) != std::string::npos; });
    }
    /// Everything that the server had to say to this one before now.
    const std::string& heardSoFar() {
        // The reply to the ping comes after what was sent before it. The number makes each ping's
        // text new, so the reply to an earlier one cannot end the wait.
        say(fmt::format("PING :sync{}", ++syncs));
        hears(fmt::format(":sync{}", syncs));
        return heard;
    }
    bool isShut() {
        return eventually([&] { return isShutNow(); });
    }
    // Reads first, as the end of the connection is noticed only by reading.
    bool isShutNow() {
        read();
        return ended;
    }

private:
    const std::string& read() {
        // Takes what is there without blocking. recv gives 1 for a byte, 0 once the other side has
        // closed and -1 when nothing is waiting, so only 0 sets `ended`.
        char byte = 0;
        ssize_t count = 0;
        while ((count = ::recv(socket, &byte, 1, MSG_DONTWAIT)) == 1) heard += byte;
        if (count == 0) ended = true;
        return heard;
    }

    // Opened by the initializer, so the descriptor exists before a constructor's body binds it.
    int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    std::string heard;
    bool ended = false;
    int syncs = 0;
};

inline int occurrences(std::string_view text, std::string_view part) {
    int count = 0;
    // Moves on by one character after a match, so overlapping ones count: "aa" occurs twice in
    // "aaa".
    for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

/// Founds the clan if `founded` does not hold it yet, and joins it otherwise.
inline void joinClan(FormClient& client, const std::string& clan, std::set<std::string>& founded) {
    // insert reports true only when the name was new, so the first caller founds the clan.
    if (founded.insert(clan).second) {
        const FormClient::Fields founding = {{rules::field::clanName, clan},       {rules::field::clanSlogan, "Hoot"},
                                             {rules::field::clanType, "Open"},     {rules::field::trophies, "0"},
                                             {rules::field::clanLocation, "Perú"}, {rules::field::clanBadge, "badge1"}};
        EXPECT_EQ(client.post("uCreateclan", founding).text, "1");
    } else {
        EXPECT_EQ(client.post("uJoinClan", {{rules::field::clanName, clan}}).text, "1");
    }
}

inline std::string secretOf(FormClient& client) {
    const HttpAnswer answer = client.post("uChatPass");
    EXPECT_EQ(answer.status, 200);
    return answer.text;
}
inline void request(FormClient& client, const std::string& card) {
    EXPECT_EQ(
        client.post("_uUpdateDonations", {{rules::field::requestKind, "request"}, {rules::field::requestedCard, card}})
            .status,
        200);
}
/// Registered at the chat port `port`, in the three channels of its clan.
inline std::unique_ptr<RawChatter> inClan(std::uint16_t port, FormClient& client, const std::string& nick,
                                          const std::string& clan) {
    auto chatter = std::make_unique<RawChatter>(port, nick, secretOf(client));
    EXPECT_TRUE(chatter->hears(" 001 " + nick));
    chatter->say(fmt::format("JOIN #{0},#{0}requests,#{0}whisper", clan));
    // The whisper channel is the last of the three in the line, so its echo is the one to wait
    // for.
    EXPECT_TRUE(chatter->hears(fmt::format("JOIN :#{}whisper", clan)));
    return chatter;
}

}  // namespace korvane::server

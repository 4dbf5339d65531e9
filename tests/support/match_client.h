#pragma once

#include <deque>
#include <string>
#include <thread>
#include <utility>

#include <gtest/gtest.h>

#include "matchserver/wire/match_link.h"
#include "matchserver/wire/packets.h"
#include "support/tcp_helpers.h"

namespace korvane::wire {

/// A match-server client that the test drives packet by packet.
struct Client {
    explicit Client(int port) {
        link.connect("127.0.0.1", port);
        EXPECT_TRUE(eventually([&] { return link.isUp() || !link.isConnected(); }));
    }

    void send(auto packet) { EXPECT_TRUE(link.send(encodePacket(packet))); }

    /// The next packet of this kind; those of other kinds before it are passed over.
    template <class Packet>
    Packet next() {
        EXPECT_TRUE(eventually([&] {
            link.deliver([&](std::string_view block) { inbox.emplace_back(packetNumber(block), block); });
            while (!inbox.empty() && inbox.front().first != Packet::number) inbox.pop_front();
            return !inbox.empty();
        }));
        if (inbox.empty()) return {};
        const auto packet = decodePacket<Packet>(inbox.front().second);
        inbox.pop_front();
        return packet;
    }

    /// Sends a packet that gets no answer, then repeats one that does: whichever block is answered, the first was read.
    void sendAndSettle(const std::string& block) {
        EXPECT_TRUE(link.send(block));
        bool answered = false;
        for (int attempt = 0; attempt < 300 && !answered; ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            link.deliver([&](std::string_view) { answered = true; });
            if (!answered) send(LoginPacket{"nobody", "none"});
        }
        EXPECT_TRUE(answered);
    }

    RecordedLog log;
    MatchLink link{log.log};
    std::deque<std::pair<int, std::string>> inbox;
};

}  // namespace korvane::wire

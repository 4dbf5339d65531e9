/*
 * Lets one party ask too much of the server and checks that the others are still served. Floods
 * come from loopback addresses of their own, so one machine can play several clients, and the
 * bystanders often have just a second of patience. The last two tests take the portrait gallery
 * and the allowance by themselves, with drawings held back by hand and times passed in as
 * arguments.
 */
#include "server/limits.h"

#include <atomic>
#include <future>
#include <latch>
#include <thread>

#include <poll.h>

#include "matchserver/wire/packets.h"
#include "server/allowance.h"
#include "server/backend/backend_fixture.h"
#include "server/services/portrait.h"
#include "support/held_connections.h"
#include "support/server_process.h"

namespace korvane::server {
namespace {

using namespace std::chrono_literals;
using Limits = BackendTest;

// Needs no sign-up, so a client without an account can use it to learn whether HTTP is answered.
HttpAnswer checkVersion(FormClient& client) {
    const Data& settings = FormClient::settings();
    return client.postForm("uPing", {{"fieldone", settings["requestKey"].text()}, {"appVersion", "1"}});
}

/// Whether a login to the match server is answered within a second.
bool matchServerAnswers(std::uint16_t port) {
    HeldConnections connection("127.0.0.1");
    connection.open(1, port);
    // One deadline covers both sending and hearing back, so the two together take no more than the
    // second. Any reply counts, including a refusal of the unknown name.
    const auto deadline = std::chrono::steady_clock::now() + 1s;
    return connection.send(wire::encodePacket(wire::LoginPacket{"nobody", "secret"}), deadline) == 1 &&
           connection.answered(deadline) == 1;
}

/// Whether a chat connection is answered within a second, if only to be turned away.
bool chatAnswers(std::uint16_t port) {
    HeldConnections connection("127.0.0.1");
    connection.open(1, port);
    const auto deadline = std::chrono::steady_clock::now() + 1s;
    return connection.send("NICK nobody\r\nUSER nobody 0 * :nobody\r\n", deadline) == 1 &&
           connection.answered(deadline) == 1;
}

TEST(Connections, HalfOpenOnesFromOneAddressLeaveEveryoneElseServed) {
    constexpr int flood = 5000;
    // Fewer than the flood's connections, so a server that kept them all would have no descriptor
    // left for anyone else. The test itself needs the 5000 and some to spare.
    constexpr int descriptorLimit = 4096;
    if (allowAllOpenFiles() < flood + 100) GTEST_SKIP() << "this process may not open enough sockets";
    // Headers a line at a time, never finished; a registration never finished.
    const std::tuple<int, const char*, const char*> floods[] = {
        {0, "POST /uPing HTTP/1.1\r\n", "Host: korvane\r\n"},
        {1, "NICK ana\r\n", "USER ana 0 *"},
    };
    for (const auto& [portAfterFirst, firstLine, more] : floods) {
        const TemporaryFolder folder;
        // A separate process per flood, so that the descriptor limit binds the server and not this
        // test. Chat is at the next port after HTTP and the match server at the one after that.
        const auto server = ServerProcess::onSomePort(folder.path(), descriptorLimit);
        HeldConnections slow("127.0.0.2");
        slow.open(flood, static_cast<std::uint16_t>(server->port() + portAfterFirst));
        slow.send(firstLine, std::chrono::steady_clock::now() + 3s);
        slow.send(more, std::chrono::steady_clock::now() + 1s);

        FormClient other(server->port(), "", randomText(32));
        other.patience = 1s;
        EXPECT_EQ(checkVersion(other).status, 200) << firstLine;
        EXPECT_TRUE(matchServerAnswers(server->port() + 2)) << firstLine;
        EXPECT_TRUE(chatAnswers(server->port() + 1)) << firstLine;
    }
}

TEST_F(Limits, ARequestThatTricklesInIsEndedAtItsDeadlineFromItsFirstByte) {
    constexpr int trickling = 4;
    HeldConnections slow("127.0.0.3");
    slow.open(trickling, server->address().httpPort);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(slow.send("POST /uPing HTTP/1.1\r\n", start + 1s), trickling);
    // A header line every two seconds is never the silence that the server waits for otherwise.
    int ended = 0;
    // The extra ten seconds end the loop if the server never hangs up. With the 20 s that the log
    // names, it gives up after 30 s, and an end before 19 s fails too, as it would not be the
    // deadline's doing.
    while (ended < trickling && std::chrono::steady_clock::now() < start + limits::httpRequestDeadline + 10s) {
        slow.send("X-Trickle: 1\r\n", std::chrono::steady_clock::now() + 100ms);
        ended = slow.answered(std::chrono::steady_clock::now() + 2s);
    }
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(ended, trickling);
    EXPECT_GE(took, limits::httpRequestDeadline - 1s);
    EXPECT_THAT(logged(), testing::HasSubstr("its request was not whole within 20 s"));
    FormClient other = device("Ann");
    EXPECT_EQ(checkVersion(other).status, 200);
}

TEST_F(Limits, AFloodOfRefusedFormsHardlyGrowsTheLog) {
    constexpr int senders = 4;
    constexpr int formsEach = 8000;
    const std::size_t before = logged().size();
    {
        // The threads are joined where this block ends, so the log is measured after the last
        // answer. The 32,000 refusals may add less than a million bytes, about 31 for each form,
        // too little for a full line apiece.
        std::vector<std::jthread> threads;
        for (int sender = 0; sender < senders; ++sender) {
            threads.emplace_back([this] {
                FormClient client = device("Eve");
                for (int form = 0; form < formsEach; ++form) EXPECT_EQ(client.post("uUpdateCardsQty").status, 400);
            });
        }
    }
    EXPECT_LT(logged().size() - before, 1'000'000U);
    EXPECT_THAT(logged(), testing::HasSubstr("refused"));
}

TEST_F(Limits, OneAddressAsksForOnlySoManyPortraits) {
    FormClient greedy = device("Eve");
    greedy.from = "127.0.0.2";
    const auto picture = [](FormClient& client, int person) {
        return client.send(fmt::format("/social/{}/picture.png", person), std::nullopt);
    };
    int refused = 0;
    for (int person = 1; person <= 400; ++person) refused += picture(greedy, person).status == 429;
    EXPECT_GT(refused, 100);

    FormClient other = device("Ann");
    const HttpAnswer first = picture(other, 7);
    EXPECT_EQ(first.status, 200);
    EXPECT_EQ(picture(other, 7).text, first.text);
    EXPECT_THAT(logged(), testing::HasSubstr("too many pictures"));

    // The refusals cost nothing: a second after the flood, the address is served again.
    for (int person = 401; person <= 2000; ++person) picture(greedy, person);
    // Moves the server's clock instead of waiting. Had the 1600 further asks been charged, one
    // second would not make up for them.
    server->clock().advance(1);
    EXPECT_EQ(picture(greedy, 7).status, 200);
}

TEST_F(Limits, NewFacesAtOnceLeaveThreadsForLogins) {
    constexpr int askers = 8;
    constexpr int facesEach = 60;
    std::atomic<int> busy = 0;
    std::atomic<int> drawn = 0;
    // Every asker is ready before any asks, so that they ask at once however slowly the threads start.
    std::latch ready(askers + 1);
    std::vector<std::jthread> threads;
    for (int asker = 0; asker < askers; ++asker) {
        threads.emplace_back([&, asker] {
            FormClient client = device("");
            // An address for each asker keeps the limit per address from interfering. Faces are
            // numbered from asker * 1000, so asker 2 asks for 2000 to 2059 and no two askers share
            // a face.
            client.from = fmt::format("127.0.1.{}", asker + 1);
            ready.arrive_and_wait();
            for (int face = 0; face < facesEach; ++face) {
                const auto status = client.send(fmt::format("/social/{}/picture.png", asker * 1000 + face), {}).status;
                ++(status == 503 ? busy : drawn);
            }
        });
    }
    FormClient ana = player("Ana");
    ana.patience = 1s;
    // The main thread is the ninth to arrive, which holds the askers back until Ana has signed up.
    // Her logins then run for as long as pictures are outstanding.
    ready.arrive_and_wait();
    while (busy + drawn < askers * facesEach) EXPECT_EQ(ana.logIn().name, "Ana");
    threads.clear();
    EXPECT_GT(drawn, 0);
    // How many were turned away depends on how the threads met; that a third drawing is turned away, the next test
    // shows.
    if (busy > 0) {
        EXPECT_THAT(logged(), testing::HasSubstr("the portraits are all being drawn"));
    }
}

TEST(Portraits, OnlySoManyAreDrawnAtOnceWhileTheKeptAreServed) {
    std::latch drawing(2);
    std::promise<void> finish;
    const std::shared_future<void> finished = finish.get_future().share();
    PortraitGallery gallery(8, 16, 2, [&](std::uint64_t seed, int size) {
        // Seeds 1 and 2 stay in the drawing until released. A latch may not be counted below zero,
        // so each must be drawn once; the later asks for face 1 rely on its being kept.
        if (seed == 1 || seed == 2) {
            drawing.count_down();
            finished.wait();
        }
        return drawPortrait(seed, size);
    });
    const auto kept = gallery.portrait(0);
    ASSERT_TRUE(kept);
    std::jthread first([&] { EXPECT_TRUE(gallery.portrait(1)); });
    std::jthread second([&] { EXPECT_TRUE(gallery.portrait(2)); });
    // Without this wait, face 3 could be asked for before both places were taken, and be drawn.
    drawing.wait();
    EXPECT_FALSE(gallery.portrait(3)) << "a third new face waits for nobody";
    EXPECT_EQ(gallery.portrait(0), kept) << "a face drawn before is served meanwhile";
    // Comes before the joins, which would otherwise wait forever. The joins in turn come before
    // face 3 is asked for again, so that both places are free.
    finish.set_value();
    first.join();
    second.join();
    EXPECT_TRUE(gallery.portrait(3));
    EXPECT_EQ(gallery.portrait(1), gallery.portrait(1));
}

TEST(Allowance, SpendsOnlyWhatItGrants) {
    using Seconds = Allowance::Seconds;
    // Four a second, saved for at most five seconds, makes 20 at the start, and with the time held
    // at 0 no more are earned.
    Allowance allowance(4, Seconds(5));
    int granted = 0;
    for (int ask = 0; ask < 1000; ++ask) granted += allowance.spend(1, Seconds(0)) ? 1 : 0;
    EXPECT_EQ(granted, 20);
    // After 0.2 s only 0.8 is saved, and after 0.25 s a whole one. A refusal that used up the 0.8
    // would make the next line fail.
    EXPECT_FALSE(allowance.spend(1, Seconds(0.2)));
    EXPECT_TRUE(allowance.spend(1, Seconds(0.25)));
    EXPECT_FALSE(allowance.spend(2, Seconds(0.5))) << "one saved of two asked";
    EXPECT_TRUE(allowance.spend(1, Seconds(0.5)));
    // Emptied at 0.5 s, it has earned 4 * 5 = 20 again by 5.5 s.
    EXPECT_TRUE(allowance.isFull(Seconds(5.5)));
}

}  // namespace
}  // namespace korvane::server

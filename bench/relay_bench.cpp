#include <algorithm>
#include <array>
#include <chrono>
#include <deque>
#include <numeric>
#include <vector>

#include <benchmark/benchmark.h>

#include "base/text.h"
#include "server/relay/relay_server.h"
#include "support/held_connections.h"

namespace korvane {
namespace {

using namespace std::chrono_literals;
using namespace wire;
using Clock = std::chrono::steady_clock;

// Each player sends what the owner of 30 fighting units does: calls at every turn, and streams at every third.
constexpr auto turnLength = std::chrono::microseconds(1s) / 30;
constexpr int turnsPerStream = 3;
constexpr std::size_t callBytes = 80;
constexpr std::size_t streamBytes = 540;

/// The two players of one room.
class Table {
public:
    /// Each table plays from an address of its own, as players on different lines do.
    Table(std::uint16_t port, int number) : name(std::to_string(number)) {
        const std::string from = fmt::format("127.1.{}.{}", number / 250, number % 250 + 1);
        for (int seat = 0; seat < 2; ++seat) players.push_back(std::move(*PacketSocket::dial("127.0.0.1", port, from)));
    }

    bool isFull() const { return full; }

    /// The payload starts with the time at which it leaves.
    void send(int seat, Channel channel, std::size_t size) {
        std::string payload = std::to_string(Clock::now().time_since_epoch().count());
        payload.resize(size, ' ');
        players[seat].queue(0, channel, encode(Share{payload}));
        players[seat].flush();
    }

    /// Notes how many milliseconds each payload took. Returns how many the seat has had so far.
    std::size_t receive(int seat, std::vector<double>& delays) {
        while (const auto event = players[seat].poll()) {
            if (event->kind == PeerEvent::Kind::Opened) say(seat, Hello{"bench", name, name});
            if (event->kind != PeerEvent::Kind::Packet) continue;

            const RelayMessage message = *parseRelayMessage(event->packet);
            if (const auto* shared = std::get_if<Shared>(&message)) {
                const Clock::time_point sent{Clock::duration(*parseInt64(shared->payload))};
                delays.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
                ++received[seat];
            } else if (std::holds_alternative<Welcome>(message)) {
                say(seat, CreateRoom{name});
            } else if (std::holds_alternative<Refused>(message)) {
                say(seat, JoinRoom{name});
            } else if (std::holds_alternative<PlayerEntered>(message)) {
                full = true;
            }
        }
        return received[seat];
    }

private:
    void say(int seat, const ClientMessage& message) { players[seat].queue(0, Channel::Reliable, encode(message)); }

    std::string name;
    std::vector<PacketSocket> players;
    std::array<std::size_t, 2> received{};
    bool full = false;
};

struct Awaited {
    int player;
    std::size_t count;
    Clock::time_point giveUpAt;
};

/// The time from one client's socket to the other's through the relay's one thread, while every room is busy.
void relay_rooms(benchmark::State& state) {
    const server::RelayServer relay("127.0.0.1", 0, Log("relay"), {});
    allowAllOpenFiles();
    std::vector<double> delays;
    std::vector<Table> tables;
    for (int number = 0; number < state.range(0); ++number) {
        Table& table = tables.emplace_back(relay.port(), number);
        for (int seat = 0; !table.isFull(); seat = 1 - seat) table.receive(seat, delays);
    }

    // The relay works in order of arrival, so only the receiver of the oldest packet has to be watched.
    std::deque<Awaited> awaited;
    const auto collect = [&] {
        for (; !awaited.empty(); awaited.pop_front()) {
            const auto& [player, count, giveUpAt] = awaited.front();
            if (tables[player / 2].receive(player % 2, delays) < count && Clock::now() < giveUpAt) return;
        }
    };

    const int playerCount = 2 * static_cast<int>(tables.size());
    std::vector<std::size_t> sentTo(playerCount);
    int turn = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int player = 0; player < playerCount; ++player) {
            do collect();
            while (Clock::now() < start + turnLength * player / playerCount);
            const bool streams = (turn + player) % turnsPerStream == 0;
            tables[player / 2].send(player % 2, Channel::Reliable, callBytes);
            if (streams) tables[player / 2].send(player % 2, Channel::Lossy, streamBytes);
            const int opponent = player ^ 1;
            awaited.push_back({opponent, sentTo[opponent] += streams ? 2 : 1, Clock::now() + turnLength});
        }
        ++turn;
    }
    while (!awaited.empty()) collect();

    std::ranges::sort(delays);
    state.counters["p50_ms"] = delays[delays.size() / 2];
    state.counters["p99_ms"] = delays[delays.size() * 99 / 100];
    state.counters["missing"] = static_cast<double>(std::reduce(sentTo.begin(), sentTo.end()) - delays.size());
    state.SetItemsProcessed(static_cast<std::int64_t>(delays.size()));
}
BENCHMARK(relay_rooms)->Arg(50)->Arg(500)->Iterations(150)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvane

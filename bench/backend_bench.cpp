#include <atomic>
#include <cstdlib>
#include <deque>
#include <thread>

#include <benchmark/benchmark.h>

#include "server/limits.h"
#include "server/secrets/tokens.h"
#include "server/server.h"
#include "support/form_client.h"
#include "support/held_connections.h"
#include "support/postgres.h"
#include "support/server_process.h"

namespace korvane {
namespace {

using namespace std::chrono_literals;

constexpr int savingPlayers = 8;
constexpr int savesPerTurn = 250;

/// A player with two card tables ready to send: a database skips the disk for a save that changes nothing.
class Saver {
public:
    explicit Saver(std::uint16_t port) : client(port, "P" + server::randomText(12), server::randomText(32)) {
        client.signUp();
        auto record = client.logIn();
        for (std::string& body : bodies) {
            ++record.coins;
            for (rules::CardHolding& card : record.cards) ++card.count;
            body = wire::encodeForm(client.cardTableSave(record));
        }
    }

    void takeTurn() {
        const std::string& path = FormClient::pathOf("uUpdateCardsQty");
        for (int save = 0; save < savesPerTurn; ++save) failures += client.send(path, bodies[save % 2]).status != 200;
    }

    int failures = 0;

private:
    FormClient client;
    std::array<std::string, 2> bodies;
};

/// Durable card-table saves by the real korvane-server, beside as many idle connections as the argument says.
/// `taskset -c 0,1` holds the server and its clients to two cores; under tools/with-postgres it measures PostgreSQL.
void card_table_saves(benchmark::State& state) {
    allowAllOpenFiles();
    const TemporaryFolder folder;
    const char* databaseUrl = std::getenv("KORVANE_TEST_DATABASE");
    const ServerProcess server(folder.path(), databaseUrl != nullptr ? databaseUrl : "");

    // As many from one address as it may hold, as players behind one router would.
    constexpr auto perAddress = static_cast<int>(server::limits::httpConnectionsPerAddress);
    std::deque<HeldConnections> idle;
    for (int left = static_cast<int>(state.range(0)); left > 0; left -= perAddress) {
        HeldConnections& some = idle.emplace_back(fmt::format("127.2.0.{}", idle.size() + 1));
        some.open(std::min(left, perAddress), server.port());
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        const int asked = some.send("GET / HTTP/1.1\r\nHost: korvane\r\n\r\n", deadline);
        if (asked != some.answered(deadline)) return state.SkipWithError("an idle connection was not served");
    }
    std::deque<Saver> savers;
    while (savers.size() < savingPlayers) savers.emplace_back(server.port());

    for (auto _ : state) {
        std::vector<std::jthread> threads;
        for (Saver& saver : savers) threads.emplace_back([&saver] { saver.takeTurn(); });
    }
    state.SetItemsProcessed(state.iterations() * savingPlayers * savesPerTurn);
    if (std::ranges::any_of(savers, &Saver::failures)) state.SkipWithError("a save was refused");
}
BENCHMARK(card_table_saves)->Arg(0)->Arg(1000)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

constexpr int loggingPlayers = 8;
constexpr int loginsPerTurn = 50;
constexpr int portraitFloods = 8;

/// Logins by the real korvane-server. With the argument 1, one address meanwhile asks for portraits of new
/// identities as fast as it can, on several connections.
void logins_beside_a_portrait_flood(benchmark::State& state) {
    const TemporaryFolder folder;
    const ServerProcess server(folder.path(), "");
    std::deque<FormClient> players;
    for (int made = 0; made < loggingPlayers; ++made) {
        FormClient& player = players.emplace_back(server.port(), "P" + server::randomText(12), server::randomText(32));
        player.signUp();
    }

    std::atomic<bool> flooding = state.range(0) != 0;
    std::vector<std::jthread> flood;
    for (int connection = 0; connection < portraitFloods; ++connection) {
        flood.emplace_back([&, connection] {
            FormClient greedy(server.port(), "", server::randomText(32));
            greedy.from = "127.0.0.2";
            for (int person = connection; flooding; person += portraitFloods) {
                greedy.send(fmt::format("/social/{}/picture.png", person), std::nullopt);
            }
        });
    }
    std::this_thread::sleep_for(1s);

    std::atomic<int> failures = 0;
    for (auto _ : state) {
        std::vector<std::jthread> threads;
        for (FormClient& player : players) {
            threads.emplace_back([&] {
                for (int login = 0; login < loginsPerTurn; ++login) failures += player.post("uLogin").status != 200;
            });
        }
    }
    flooding = false;
    state.SetItemsProcessed(state.iterations() * loggingPlayers * loginsPerTurn);
    if (failures > 0) state.SkipWithError("a login failed");
}
BENCHMARK(logins_beside_a_portrait_flood)->Arg(0)->Arg(1)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

constexpr int sharingPlayers = 16;

/// Logins or saves (the second argument 0 or 1) by that many real korvane-servers on one PostgreSQL, with the same
/// players spread over them in turn.
void logins_and_saves_on_servers(benchmark::State& state) {
    // The PostgreSQL that tools/bench starts for them.
    const std::string url = freshDatabaseUrl("KORVANE_SHARED_DATABASE");
    if (url.empty()) return state.SkipWithError("servers share only a PostgreSQL: run tools/bench");

    std::deque<TemporaryFolder> folders;
    std::deque<ServerProcess> servers;
    for (int started = 0; started < state.range(0); ++started) servers.emplace_back(folders.emplace_back().path(), url);
    const bool saving = state.range(1) != 0;
    std::deque<Saver> savers;
    std::deque<FormClient> players;
    for (int made = 0; made < sharingPlayers; ++made) {
        const std::uint16_t port = servers[made % servers.size()].port();
        if (saving) {
            savers.emplace_back(port);
        } else {
            players.emplace_back(port, "P" + server::randomText(12), server::randomText(32)).signUp();
        }
    }

    std::atomic<int> failures = 0;
    for (auto _ : state) {
        std::vector<std::jthread> threads;
        for (Saver& saver : savers) threads.emplace_back([&saver] { saver.takeTurn(); });
        for (FormClient& player : players) {
            threads.emplace_back([&] {
                for (int login = 0; login < loginsPerTurn; ++login) failures += player.post("uLogin").status != 200;
            });
        }
    }
    state.SetItemsProcessed(state.iterations() * sharingPlayers * (saving ? savesPerTurn : loginsPerTurn));
    if (failures > 0 || std::ranges::any_of(savers, &Saver::failures)) state.SkipWithError("a request was refused");
}
BENCHMARK(logins_and_saves_on_servers)
    ->ArgsProduct({{1, 2, 4}, {0, 1}})
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

/// What every test and every run of the driver pays for a server of its own.
void server_start_and_stop(benchmark::State& state) {
    const Log log("server");
    for (auto _ : state) {
        const TemporaryFolder folder;
        const auto server = server::Server::start({.dataFolder = folder.path()}, log);
        if (!server) return state.SkipWithError(server.error().c_str());
    }
}
BENCHMARK(server_start_and_stop)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvane

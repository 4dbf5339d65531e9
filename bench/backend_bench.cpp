#include <cstdlib>
#include <deque>
#include <thread>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "platform/tcp/tcp.h"
#include "server/secrets/tokens.h"
#include "server/server.h"
#include "support/form_client.h"
#include "support/server_process.h"

namespace korvane {
namespace {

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

void allowOpenFiles() {
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
}

/// Durable card-table saves by the real korvane-server, beside as many idle connections as the argument says.
/// `taskset -c 0,1` holds the server and its clients to two cores; under tools/with-postgres it measures PostgreSQL.
void card_table_saves(benchmark::State& state) {
    allowOpenFiles();
    const TemporaryFolder folder;
    const char* databaseUrl = std::getenv("KORVANE_TEST_DATABASE");
    const ServerProcess server(folder.path(), databaseUrl != nullptr ? databaseUrl : "");

    std::deque<TcpSocket> idle(static_cast<std::size_t>(state.range(0)));
    for (TcpSocket& socket : idle) {
        const bool answered = socket.connect("127.0.0.1", server.port()) &&
                              socket.write("GET / HTTP/1.1\r\nHost: korvane\r\n\r\n") && socket.read();
        if (!answered) return state.SkipWithError("an idle connection was not served");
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

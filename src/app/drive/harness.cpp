/*
 * Runs several clients in step on one virtual clock. `frame` is the only place where time passes:
 * `wait`, `until` and the players' own actions all come down to it. It moves the outside world on
 * by one step, then runs each client and waits for its requests. Without a server in the options,
 * the constructor starts one and a simulated network to go with it. Otherwise `ownServer` and
 * `network` stay null, and the other methods tell the two cases apart by that.
 */
#include "app/drive/harness.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

#include "app/client.h"
#include "app/drive/commands.h"
#include "engine/render/gl_context.h"
#include "platform/device.h"
#include "platform/rooms/rooms.h"

namespace korvane {
namespace {

using namespace std::chrono_literals;

constexpr std::chrono::duration<double> frameLength{Clock::stepSeconds};
/// Tries at ports that may be taken by another test's server.
constexpr int portAttempts = 5;

}  // namespace

Harness::Harness(Options given)
    : options(std::move(given)),
      serverLog(
          "server", options.showLogs ? Log::Listener() : [](Log::Level, std::string_view) {}),
      content(openContent()),
      address(options.server) {
    // `temporary` is declared before the other members, so it is destroyed last, when the clients
    // and the server that use the folder are gone.
    if (options.folder.empty()) options.folder = temporary.emplace().path();
    if (options.server) return;

    startServer();
    // Asks for the server at each match, because `stopServer` and `startServer` replace the
    // object. A reference taken here would dangle after a restart.
    const auto onMatch = [this](const auto& one, const auto& other) { server().recordMatch(one, other); };
    network = std::make_unique<server::SimulatedNetwork>(serverLog, onMatch, options.seed);
}

Harness::~Harness() {
    for (Player& player : players) player.app().quit();
}

// If the client already runs, it is only chosen: `scene` and `prepare` are ignored and no frame
// passes. `players` is a list, so the reference returned, and `chosen`, stay valid while other
// clients come and go.
Player& Harness::player(std::string_view id, std::string_view scene, const std::function<void(Player&)>& prepare) {
    if (const auto running = std::ranges::find(players, id, &Player::id); running != players.end()) {
        return *(chosen = &*running);
    }
    if (!isProfileName(id)) throw DriveError(fmt::format("'{}' cannot name a profile", id));

    constexpr std::uint64_t seedsPerRun = 1000;
    // Each client gets a seed of its own that repeats from run to run: with seed 2, the third
    // client started gets 2002. The count never goes down, so a client that quits and starts again
    // gets a new seed.
    Player& player =
        players.emplace_back(*this, content,
                             Player::Options{.id = std::string(id),
                                             .scene = std::string(scene.empty() ? bootScene : scene),
                                             .seed = options.seed * seedsPerRun + clientsStarted++,
                                             .platform = {options.folder / id, *address, false, options.otherServers},
                                             .showLog = options.showLogs});
    if (network) {
        player.line = &network->addLine();
        // The network outlives a stopped server. A client started in the meantime begins cut off,
        // until `startServer` restores every line.
        player.line->cut = !ownServer;
        player.service<Rooms>().useRelay(network->dialer(*player.line), player.service<Device>().credential());
    }
    chosen = &player;
    if (prepare) prepare(player);
    frame();
    return player;
}

Player& Harness::current() const {
    if (!chosen) throw DriveError("no client is chosen: begin with 'player ID'");
    return *chosen;
}

void Harness::quit() {
    current().app().quit();
    // Comes after the app has quit, so that an error logged while quitting is still thrown.
    current().checkLog();
    // Clears `chosen` before the player goes, so `current` throws rather than returning a dead
    // client.
    players.remove_if([leaving = std::exchange(chosen, nullptr)](const Player& player) { return &player == leaving; });
}

void Harness::frame() {
    letOutsideTimePass();
    for (Player& player : players) {
        player.app().runFrame(Clock::stepSeconds);
        player.checkLog();
        waitForRequests();  // After each client, so that the server hears them in an order that repeats.
    }
}

void Harness::letOutsideTimePass() {
    if (ownServer) ownServer->clock().advance(Clock::stepSeconds);
    const auto isOnline = [](const Player& player) {
        return player.service<Rooms>().isConnected() && !player.service<Rooms>().isOffline();
    };
    if (network) {
        // The simulated network needs no real time. With a server elsewhere, the thread sleeps for
        // a step, but only while some client is online there; otherwise frames run as fast as they
        // can.
        network->advance(frameLength);
    } else if (std::ranges::any_of(players, isOnline)) {
        std::this_thread::sleep_for(frameLength);
    }
}

void Harness::waitForRequests() const {
    // This limit is in real time, since the virtual clock stands still while requests are in
    // flight.
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (std::ranges::any_of(players, [](const Player& player) { return player.app().busy(); })) {
        if (std::chrono::steady_clock::now() > deadline) throw DriveError("a request was never answered");
        std::this_thread::sleep_for(100us);
    }
}

void Harness::wait(double seconds) {
    // Rounds to the nearest whole frame: half a step runs one frame, and less runs none.
    for (auto left = std::llround(seconds / Clock::stepSeconds); left > 0; --left) frame();
}

void Harness::until(const std::function<bool()>& condition, std::string_view what, double limit) {
    // The condition is checked before the first frame and again after the last. A limit of two
    // steps allows two frames and three checks, and a condition that already holds takes no time.
    for (auto left = std::llround(limit / Clock::stepSeconds); !condition(); --left) {
        if (left <= 0) throw DriveError(fmt::format("waited {} seconds in vain for {}", limit, what));
        frame();
    }
}

std::string Harness::run(std::string_view line) {
    return runCommand(*this, line);
}

std::string Harness::script(std::string_view lines) {
    std::string value;
    for (const std::string& line : split(trim(lines), '\n')) {
        try {
            value = run(line);
        } catch (const std::exception& failure) {
            throw DriveError(fmt::format("'{}': {}", trim(line), failure.what()));
        }
    }
    return value;
}

server::Server& Harness::server() const {
    if (!ownServer) throw DriveError("the harness runs no server of its own");
    return *ownServer;
}

void Harness::stopServer() {
    ownServer.reset();
    for (Player& player : players) player.line->cut = true;
}

void Harness::startServer() {
    // No profile can have this folder's name.
    server::ServerOptions serverOptions{.formerAddress = address,
                                        .dataFolder = options.folder / "server.data",
                                        .seed = options.seed,
                                        .clockStandsStill = true,
                                        .withChat = options.withChat};
    // A server that comes back must find its ports free. The system's own range also gives every outgoing
    // connection its port, so the first server takes its ports from below that range, where only servers listen.
    auto started = [&] {
        // The address is empty only at the first start. Later starts pass it on as `formerAddress`
        // and draw no port.
        if (address) return server::Server::start(serverOptions, serverLog);
        std::random_device device;
        for (int attempt = 1;; ++attempt) {
            // Drawn from the random device and not from the seed, so that runs with the same seed
            // can go on side by side.
            serverOptions.port = static_cast<std::uint16_t>(std::uniform_int_distribution(10000, 30000)(device));
            auto tried = server::Server::start(serverOptions, serverLog);
            // The fifth failure is returned as it is, and its error is thrown below.
            if (tried || attempt == portAttempts) return tried;
        }
    }();
    if (!started) throw DriveError(started.error());
    ownServer = std::move(*started);
    address = ownServer->address();
    // At the first start there are no players yet. After a restart this undoes the cut made by
    // `stopServer`.
    for (Player& player : players) player.line->cut = false;
}

void Harness::needGraphics() {
    if (!graphics) graphics = std::make_unique<GlContext>();
}

}  // namespace korvane

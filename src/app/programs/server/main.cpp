/*
 * Runs the server as a process of its own: settings give the defaults, the command line changes
 * them, and `serve` starts the server and then sleeps until a stop signal comes. The order in
 * `serve` matters, as limits and signal handling must be in place before the server starts. What
 * `start` returned is held until `serve` returns.
 */
#include <csignal>
#include <cstdlib>
#include <random>

#include <CLI/CLI.hpp>
#include <sys/resource.h>

#include "base/data.h"
#include "server/limits.h"
#include "server/server.h"

namespace korvane {
namespace {

/// Every player holds a connection open, and the usual limit is about a thousand.
void allowManyConnections() {
    // A process may raise its soft limit up to the hard one without special rights. Failure is
    // ignored here: the server then runs with the limit it already has.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0) return;
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
}

/// Threads inherit this, so it must come before the first one starts.
sigset_t blockStopSignals() {
    // A blocked signal stays pending instead of ending the process, so one that arrives while the
    // server is still starting is picked up by the later `sigwait`.
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&signals, signal);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

int serve(const server::ServerOptions& options, const Log& log) {
    allowManyConnections();
    std::signal(SIGPIPE, SIG_IGN);
    const sigset_t stopSignals = blockStopSignals();

    const auto server = server::Server::start(options, log);
    if (!server) {
        log.error("{}", server.error());
        return EXIT_FAILURE;
    }
    const ServerAddress& address = (*server)->address();
    log.info("listening on {}:{}", address.host, address.httpPort);

    int received = 0;
    // The main thread does nothing more until one of the blocked signals comes. Which one it was
    // makes no difference to the exit code.
    sigwait(&stopSignals, &received);
    return EXIT_SUCCESS;
}

/// Bounded, so that a server that runs for months, or an attacker that makes it talk, cannot fill the disk.
Log fileLog(const Path& folder) {
    std::filesystem::create_directories(folder);
    return Log("server", LogFile{folder / "server.log", server::limits::logFileBytes, server::limits::keptLogFiles});
}

int run(int argc, char** argv, const Log& errors) {
    // The ports up to P+3 must fit as well: 65532 + 3 = 65535, the highest port there is.
    constexpr int highestFirstPort = 65532;
    const Data settings = Data::load(contentFolder() / "settings.yaml");
    server::ServerOptions options{.port = static_cast<std::uint16_t>(settings["server"]["port"].integer()),
                                  .dataFolder = userDataFolder() / "server",
                                  .seed = std::random_device()(),
                                  .withChat = true};

    CLI::App arguments("Serves Korvane's accounts, battles and chat until it is interrupted.", "korvane-server");
    arguments.option_defaults()->always_capture_default();
    arguments.add_option("--listen", options.listenAddress, "IPv4 address to listen on; 0.0.0.0 for every network");
    arguments
        .add_option("--port", options.port,
                    "Backend on TCP P, battles on UDP P, chat on P+1, matches on P+2, the chat's links to other "
                    "servers on P+3")
        ->check(CLI::Range(0, highestFirstPort));
    arguments.add_option("--data", options.dataFolder, "Folder for the server's files");
    arguments.add_option("--database", options.databaseUrl,
                         "postgresql://... in place of a file in that folder; the servers that share one play as one");
    arguments.add_option("--public-host", options.publicHost,
                         "Name or address by which players and the other servers reach this one");
    bool logToFile = false;
    arguments.add_flag(
        "--log-file", logToFile,
        "Log to server.log in the data folder, which is bounded and rotated, in place of standard error");
    // This returns from `run` by itself after `--help` or a wrong argument, so nothing below it
    // happens then.
    CLI11_PARSE(arguments, argc, argv);
    // The log file is opened only after parsing, since `--data` may have moved its folder. The
    // chosen log is a temporary that lives until `serve` has returned.
    return serve(options, logToFile ? fileLog(options.dataFolder) : errors);
}

}  // namespace
}  // namespace korvane

int main(int argc, char** argv) {
    const korvane::Log log("server");
    try {
        return korvane::run(argc, argv, log);
    } catch (const std::exception& failure) {
        log.error("{}", failure.what());
        return EXIT_FAILURE;
    }
}

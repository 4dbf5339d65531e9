#include "server/chat/chat_server.h"

#include <chrono>
#include <stdexcept>

#include "platform/tcp/tcp.h"
#include "server/chat/child_process.h"

namespace korvane::server {
namespace {

using namespace std::chrono_literals;

constexpr auto shortestPause = 250ms;
constexpr auto longestPause = 30000ms;
/// Somebody else may take a free port between our finding it and ngIRCd's opening it.
constexpr int freePortAttempts = 3;

/// A peer that has gone is tried again after this many seconds, the least that ngIRCd takes.
constexpr int linkRetrySeconds = 5;

constexpr auto configuration = R"([Global]
Name = {}
Info = Korvane clan chat
MotdPhrase = Welcome to Korvane.
Listen = {}
Ports = {}
Password = {}

[Limits]
MaxNickLength = 31
MaxConnectionsIP = 0
MaxPenaltyTime = 0
ConnectRetry = {}

[Options]
DNS = no
Ident = no
PAM = no
IncludeDir = {}
; Players do not learn each other's addresses.
CloakHost = korvane
MorePrivacy = yes
)";

/// ngIRCd links to one server of a group at a time, and to another of it when that one goes, so that the links of
/// the network make a tree: each server holds one to an older one.
constexpr auto peerConfiguration = R"(
[Server]
Name = {}
MyPassword = {}
PeerPassword = {}
)";
constexpr auto linkConfiguration = R"(Host = {}
Port = {}
Group = 1
)";

}  // namespace

Path ChatServer::fetchedPackage() {
    return programFolder().parent_path() / "build/chat-server";
}

ChatServer::ChatServer(Options chosen, Log log) : options(std::move(chosen)), log(std::move(log)) {
    if (const auto launched = launchFirst(); !launched) {
        this->log.warning("There is no clan chat: {}", launched.error());
        return;
    }
    supervisor = std::jthread([this](const std::stop_token& stop) { supervise(stop); });
}

ChatServer::~ChatServer() {
    supervisor.request_stop();
    restart();
}

void ChatServer::restart() {
    const std::scoped_lock lock(mutex);
    if (child) child->kill();
}

Result<> ChatServer::launchFirst() {
    if (!std::filesystem::exists(options.package / "ngircd")) return Failure{"run tools/fetch-chat-server"};
    if (options.port != 0) return launch();
    Result<> launched;
    for (int attempt = 0; attempt < freePortAttempts; ++attempt) {
        options.port = TcpServer(options.listen, 0).port();
        launched = launch();
        if (launched) break;
    }
    return launched;
}

Result<> ChatServer::launch() {
    const Path file = options.folder / "chat/ngircd.conf";
    const auto password = options.password.empty() ? "*" : options.password;
    auto text = fmt::format(configuration, options.name, options.listen, options.port, password, linkRetrySeconds,
                            options.package.string());
    for (const Peer& peer : options.peers) {
        text += fmt::format(peerConfiguration, peer.name, options.linkPassword, options.linkPassword);
        if (peer.port != 0) text += fmt::format(linkConfiguration, peer.host, peer.port);
    }
    if (auto written = writeFileAtomically(file, text); !written) return written;

    child.reset();
    try {
        child = std::make_unique<ChildProcess>(
            std::vector<std::string>{options.package / "ngircd", "--nodaemon", "--config", file},
            std::vector{"LD_LIBRARY_PATH=" + options.package.string()});
    } catch (const std::system_error& error) {
        return Failure{error.what()};
    }

    std::string complaint = "ngIRCd ended without a word";
    while (const auto line = child->readLine()) {
        if (line->find("Now listening on") != std::string::npos) return {};
        complaint = *line;
        if (line->find("Can't bind") != std::string::npos) break;
    }
    child->kill();
    return Failure{complaint};
}

void ChatServer::supervise(const std::stop_token& stop) {
    auto wait = shortestPause;
    while (true) {
        // ngIRCd would stall if nobody took its log.
        while (child && child->readLine()) {
        }
        std::unique_lock lock(mutex);
        if (pause.wait_for(lock, stop, wait, [&] { return stop.stop_requested(); })) return;

        const auto launched = launch();
        if (launched) log.warning("The chat server ended and was started again");
        if (!launched) log.warning("The chat server ended and does not start: {}", launched.error());
        wait = launched ? shortestPause : std::min(2 * wait, longestPause);
    }
}

}  // namespace korvane::server

/*
 * Writes a configuration, runs a second IRC daemon on it as a child process, waits for the line
 * that says it runs, and keeps its output flowing until the destructor ends both process and
 * reader.
 */
#pragma once

#include <optional>
#include <stdexcept>
#include <thread>

#include <fmt/format.h>

#include "base/files.h"
#include "platform/tcp/tcp.h"
#include "server/chat/chat_server.h"
#include "server/chat/child_process.h"

namespace korvane {

/// An IRC server that shares no code with the one that korvane-server runs: tools/fetch-chat-server unpacks it.
class OtherChatServer final {
public:
    /// An empty `password` asks for none.
    explicit OtherChatServer(const Path& folder, const std::string& password = "")
        : port(TcpServer("127.0.0.1", 0).port()) {
        const Path package = server::ChatServer::fetchedPackage() / "inspircd";
        const Path file = folder / "inspircd.conf";
        const auto written = writeFileAtomically(
            file, fmt::format(configuration, port, password.empty() ? "" : fmt::format("password=\"{}\"", password),
                              folder.string(), (package / "modules").string()));
        if (!written) throw std::runtime_error(written.error());
        process.emplace(
            std::vector<std::string>{package / "inspircd", "--config", file, "--nofork", "--nopid", "--runasroot"},
            std::vector<std::string>{});
        while (const auto line = process->readLine()) {
            if (line->find("is now running") != std::string::npos) break;
        }
        // It would stall if nobody took what it writes.
        drain = std::jthread([this] {
            while (process->readLine()) {
            }
        });
    }
    ~OtherChatServer() {
        // The kill ends the output, so `readLine` returns nothing and the drain loop stops; a join
        // before it would wait on a living daemon.
        process->kill();
        drain.join();
    }
    // The drain thread holds `this`, so the object must stay where it was built.
    OtherChatServer(const OtherChatServer&) = delete;
    OtherChatServer& operator=(const OtherChatServer&) = delete;

    const std::uint16_t port;

private:
    // {1} is the whole password attribute or nothing; {2}, the given folder, serves four settings,
    // so the fields are numbered.
    static constexpr auto configuration = R"(<server name="chat.other" description="Another chat" network="Other">
<admin name="Nobody" nick="nobody" email="nobody@chat.other">
<bind address="127.0.0.1" port="{0}" type="clients">
<connect name="all" allow="*" timeout="60" localmax="100" globalmax="100" maxchans="20" useident="no" {1}>
<path configdir="{2}" datadir="{2}" logdir="{2}" runtimedir="{2}" moduledir="{3}">
<performance nouserdns="yes">
)";

    // Empty until the constructor's body has written the file that the daemon reads at its start.
    std::optional<server::ChildProcess> process;
    std::jthread drain;
};

}  // namespace korvane

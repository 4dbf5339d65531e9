#pragma once

#include <fstream>

#include "base/files.h"
#include "server/chat/child_process.h"
#include "support/tcp_helpers.h"

namespace korvane {

/// A user of `ii`, an IRC client that shares no code with ours. It is driven through files.
class OutsideChatter final {
public:
    /// `password` is what the server asks of this nick; "*" stands for none.
    OutsideChatter(const std::string& nick, int port, const std::string& channel, const std::string& password = "*")
        : channel(channel),
          ii({"ii", "-s", "127.0.0.1", "-p", std::to_string(port), "-n", nick, "-k", "WORD", "-i", folder.path()},
             {"WORD=" + password}) {}

    bool join() const {
        if (!eventually([&] { return shows("", "Welcome"); })) return false;
        std::ofstream(server() / "in") << "/j " << channel << '\n';
        return eventually([&] { return hasSeen("has joined"); });
    }
    void say(std::string_view text) const { std::ofstream(server() / channel / "in") << text << '\n'; }
    void command(std::string_view line) const { std::ofstream(server() / "in") << '/' << line << '\n'; }
    bool hasSeen(std::string_view text) const { return shows(channel, text); }

private:
    Path server() const { return folder.path() / "127.0.0.1"; }
    bool shows(const std::string& window, std::string_view text) const {
        return readFile(server() / window / "out").value_or("").find(text) != std::string::npos;
    }

    std::string channel;  ///< In lower case, as `ii` names its folder.
    TemporaryFolder folder;
    server::ChildProcess ii;
};

}  // namespace korvane

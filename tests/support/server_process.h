#pragma once

#include <stdexcept>
#include <string>

#include "base/files.h"
#include "base/text.h"
#include "server/chat/child_process.h"

namespace korvane {

/// The real korvane-server on ports of the system's choice, unless the first is given. It ends by SIGKILL.
class ServerProcess {
public:
    /// Returns once it listens.
    ServerProcess(const Path& dataFolder, const std::string& databaseUrl, int firstPort = 0)
        : process({programFolder() / "korvane-server", "--port", std::to_string(firstPort), "--data", dataFolder,
                   "--database", databaseUrl},
                  {}) {
        std::string said;
        while (const auto line = process.readLine()) {
            if (line->find("listening on") != std::string::npos) {
                httpPort = static_cast<std::uint16_t>(parseInt(split(*line, ':').back()).value());
                return;
            }
            said += *line;
        }
        throw std::runtime_error("korvane-server did not start: " + said);
    }

    std::uint16_t port() const { return httpPort; }
    void kill() const { process.kill(); }

private:
    server::ChildProcess process;
    std::uint16_t httpPort = 0;
};

}  // namespace korvane

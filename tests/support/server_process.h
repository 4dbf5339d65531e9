#pragma once

#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "base/files.h"
#include "base/text.h"
#include "server/chat/child_process.h"

namespace korvane {

/// The real korvane-server on ports of the system's choice, unless the first is given. It ends by SIGKILL.
class ServerProcess {
public:
    /// Returns once it listens. With a `descriptorLimit`, it may open no more files and sockets than that.
    ServerProcess(const Path& dataFolder, const std::string& databaseUrl, int firstPort = 0, int descriptorLimit = 0)
        : process(command(dataFolder, databaseUrl, firstPort, descriptorLimit), {}) {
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

    /// Where clients reckon all ports from the first, the system cannot choose them. These lie below its own range.
    static std::unique_ptr<ServerProcess> onSomePort(const Path& dataFolder, int descriptorLimit = 0) {
        std::random_device device;
        for (int attempt = 1;; ++attempt) {
            try {
                const int first = std::uniform_int_distribution(10000, 30000)(device);
                return std::make_unique<ServerProcess>(dataFolder, "", first, descriptorLimit);
            } catch (const std::runtime_error&) {
                if (attempt == 5) throw;
            }
        }
    }

    std::uint16_t port() const { return httpPort; }
    void kill() const { process.kill(); }

private:
    static std::vector<std::string> command(const Path& dataFolder, const std::string& databaseUrl, int firstPort,
                                            int descriptorLimit) {
        std::vector<std::string> words{programFolder() / "korvane-server",
                                       "--port",
                                       std::to_string(firstPort),
                                       "--data",
                                       dataFolder,
                                       "--database",
                                       databaseUrl};
        if (descriptorLimit > 0)
            words.insert(words.begin(), {"/usr/bin/prlimit", fmt::format("--nofile={}", descriptorLimit)});
        return words;
    }

    server::ChildProcess process;
    std::uint16_t httpPort = 0;
};

}  // namespace korvane

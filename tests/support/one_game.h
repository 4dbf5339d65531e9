#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/files.h"
#include "server/server.h"

namespace korvane {

/// Servers of one game on one database, each with a data folder of its own and its chat.
struct OneGame {
    /// Call it inside ASSERT_NO_FATAL_FAILURE: a server that fails to start fails the test.
    void start(int count, const std::string& url, const Log& log) {
        for (int index = 0; index < count; ++index) {
            folders.emplace_back(std::make_unique<TemporaryFolder>());
            auto started = server::Server::start(
                server::ServerOptions{.dataFolder = folders.back()->path(), .databaseUrl = url, .withChat = true}, log);
            ASSERT_TRUE(started) << started.error();
            servers.push_back(std::move(*started));
        }
    }

    std::vector<std::unique_ptr<TemporaryFolder>> folders;
    std::vector<std::unique_ptr<server::Server>> servers;
};

}  // namespace korvane

/*
 * Gives each test a server of its own on a temporary folder and a fresh database, and makes
 * clients that talk to its HTTP port. A client is given the port when it is made, so one that is
 * to outlive a restart needs the new server on the old address. What the server logs is collected
 * for the tests to search.
 */
#pragma once

#include <cstdlib>
#include <mutex>

#include <gmock/gmock.h>

#include "server/secrets/tokens.h"
#include "server/server.h"
#include "server/store/database.h"
#include "support/form_client.h"
#include "support/postgres.h"

namespace korvane::server {

namespace field = rules::field;

/// A server on an empty database, whose clock stands still.
class BackendTest : public testing::Test {
protected:
    std::unique_ptr<Server> startServer() { return startServer(options); }
    std::unique_ptr<Server> startServer(const ServerOptions& chosen) {
        auto started = Server::start(chosen, log);
        // Throws because this also runs as a member initializer, where a fatal assertion cannot be
        // used.
        if (!started) throw std::runtime_error(started.error());
        return std::move(*started);
    }

    /// A device that has not signed up. It will name the account `name`.
    FormClient device(const std::string& name) { return {server->address().httpPort, name, randomText(32)}; }

    /// Signed up and logged in.
    FormClient player(const std::string& name) {
        FormClient client = device(name);
        EXPECT_EQ(client.signUp().text, "1");
        client.logIn();
        return client;
    }

    void arrange(const std::string& name, const std::function<void(Account&)>& change) {
        // A failure leaves only this helper; the test body goes on.
        ASSERT_TRUE(server->changeAccount(name, change));
    }

    static int cardIndex(std::string_view key) { return FormClient::catalogue().indexOf(key).value(); }

    std::string logged() {
        const std::scoped_lock lock(mutex);
        return lines;
    }

    // Guards `lines`, which the server may append to while a test reads it. The members from here
    // on depend on those before them: destruction runs backwards, so the server ends while its
    // log, folder and mutex still exist.
    std::mutex mutex;
    std::string lines;
    const Log log{"server", [this](Log::Level level, std::string_view line) {
                      // An error line fails the test even if the test never looks at the log.
                      EXPECT_NE(level, Log::Level::Error) << line;
                      const std::scoped_lock lock(mutex);
                      lines.append(line).append("\n");
                  }};
    const TemporaryFolder folder;
    ServerOptions options{.dataFolder = folder.path(), .databaseUrl = freshDatabaseUrl(), .clockStandsStill = true};
    std::unique_ptr<Server> server = startServer();
};

/// `form` with another value for one field, or without that field.
inline wire::Form with(wire::Form form, const std::string& name, const std::optional<std::string>& value) {
    // Removes every field of that name, so a repeated one ends up single. The new value goes to
    // the end of the form, not to the old place.
    std::erase_if(form, [&](const auto& field) { return field.first == name; });
    if (value) form.emplace_back(name, *value);
    return form;
}

inline wire::Form with(wire::Form form, int field, const std::optional<std::string>& value) {
    return with(std::move(form), FormClient::named(field), value);
}

}  // namespace korvane::server

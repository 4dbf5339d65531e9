#include <gtest/gtest.h>

#include "support/server_process.h"

namespace korvane {
namespace {

/// A korvane-drive that signs up, finds a battle, plays `moves` in it, and logs in again.
class Contestant {
public:
    Contestant(const Path& folder, const ServerProcess& server, const std::string& name, std::string_view moves)
        : process({"/bin/sh", "-c", R"(exec "$0" --dir "$1" --server "$2" < "$3")", programFolder() / "korvane-drive",
                   folder, fmt::format("127.0.0.1:{}", server.port()), writeScript(folder, name, moves)},
                  {}) {}

    /// The values that its commands gave, or its error.
    std::vector<std::string> answers() {
        std::vector<std::string> values;
        while (const auto line = process.readLine()) {
            if (line->starts_with("ok ") || line->starts_with("error")) values.emplace_back(trim(*line));
        }
        return values;
    }

private:
    static Path writeScript(const Path& folder, const std::string& name, std::string_view moves) {
        const Path file = folder / (name + ".txt");
        EXPECT_TRUE(writeFileAtomically(file, fmt::format(script, name, moves)));
        return file;
    }

    static constexpr std::string_view script = R"(
        player {0}
        until shown nameInput
        type nameInput {0}
        tap btn_signup
        until shown btn_battle
        wait 1
        tap btn_battle
        until scene _Arena1
        wait 3
        {1}
        until shown btn_result_close
        text winMessage/window/label
        tap btn_result_close
        until scene _Main
        wait 1
        get GlobalControl tp
        get GlobalControl crowns
        get GlobalControl wins
    )";

    server::ChildProcess process;
};

// This one runs in real time.
TEST(Processes, TwoClientsFightThroughASeparateServer) {
    const TemporaryFolder folder;
    const auto server = ServerProcess::onSomePort(folder.path() / "server");
    // Either may be red, so both kings get a volley; a spell spares its own side.
    std::string volleys;
    for (int i = 0; i < 60; ++i) volleys += "spawn cardFireBall 0 37\nspawn cardFireBall 0 -37\nwait .04\n";

    Contestant ana(folder.path(), *server, "Ana", volleys);
    Contestant bob(folder.path(), *server, "Bob", "");
    EXPECT_EQ(ana.answers(), (std::vector<std::string>{"ok VICTORY!", "ok 30", "ok 3", "ok 1"}));
    EXPECT_EQ(bob.answers(), (std::vector<std::string>{"ok DEFEAT", "ok 0", "ok 0", "ok 0"}));
}

}  // namespace
}  // namespace korvane

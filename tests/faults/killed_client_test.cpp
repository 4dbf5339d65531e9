#include <csignal>

#include <gtest/gtest.h>
#include <sys/resource.h>

#include "account/preference_keys.h"
#include "platform/preferences.h"
#include "support/players.h"
#include "support/rounds.h"
#include "support/server_process.h"

namespace korvane {
namespace {

/// This process gets SIGKILL in the middle of the first file that it writes beyond that size.
void dieWritingPast(rlim_t bytes) {
    std::signal(SIGXFSZ, [](int) { std::raise(SIGKILL); });
    const rlimit limit{bytes, bytes};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

// The write that is cut short is the worst one to lose: it holds the token that the login has just renewed.
TEST(KilledClientDeathTest, HalfWrittenPreferencesCostNeitherTheAccountNorASetting) {
    const TemporaryFolder folder;
    const ServerProcess server(folder.path() / "server", "");
    const Harness::Options options{.folder = folder.path(),
                                   .server = ServerAddress{.host = "127.0.0.1", .httpPort = server.port()}};
    const Path file = folder.path() / "Ana/preferences.json";
    {
        Harness harness(options);
        signUp(harness, "Ana").service<Preferences>().setText(preference::language, "Spanish");
    }
    const auto logInAndDie = [&](int bytes) {
        Harness harness(options);
        Player& ana = harness.player("Ana");
        dieWritingPast(static_cast<rlim_t>(bytes));
        untilLoggedIn(ana);
    };

    Random random(1);
    for (int round = 0; round < rounds(3) && !HasFailure(); ++round) {
        const std::string before = readFile(file).value();
        const int bytes = random.below(static_cast<int>(before.size()));
        SCOPED_TRACE(fmt::format("killed after {} bytes", bytes));
        EXPECT_EXIT(logInAndDie(bytes), testing::KilledBySignal(SIGKILL), "");
        EXPECT_EQ(readFile(file), before);

        Harness harness(options);
        const Player& ana = untilLoggedIn(harness.player("Ana"));
        EXPECT_EQ(managerOf(ana).tempName, "Ana");
        EXPECT_EQ(ana.service<Preferences>().text(preference::language), "Spanish");
        EXPECT_NE(readFile(file), before) << "the draft that was left behind must not block the next write";
    }
}

}  // namespace
}  // namespace korvane

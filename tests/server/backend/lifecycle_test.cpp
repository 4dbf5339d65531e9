/*
 * Starts, stops, cuts off and kills servers, and checks what they report and what they still know
 * afterwards. The tests share the fixture's options, and often end its server to start another on
 * the same data folder. Since a folder is held by one running server, the old one has to go before
 * the next can start.
 */
#include <atomic>
#include <future>

#include "base/random.h"
#include "server/backend/backend_fixture.h"
#include "support/rounds.h"
#include "support/server_process.h"

namespace korvane::server {
namespace {

using namespace testing;
using Lifecycle = BackendTest;
using OnPostgresLifecycle = BackendTest;

TEST_F(Lifecycle, AFailureToStartIsOneClearLine) {
    // Returns the error text of a failed start. A server that does start is destroyed on return,
    // and "it started" then matches none of the expected messages.
    const auto failureOf = [&](const ServerOptions& faulty) {
        const auto started = Server::start(faulty, log);
        return started ? "it started" : started.error();
    };
    const auto oneLine = [](const std::string& words) { return AllOf(HasSubstr(words), Not(HasSubstr("\n"))); };
    const TemporaryFolder other;
    // A plain file, so that "file/data" below cannot be made a folder.
    ASSERT_TRUE(writeFileAtomically(other.path() / "file", ""));

    EXPECT_THAT(failureOf({.port = server->address().httpPort, .dataFolder = other.path()}), oneLine("already in use"));
    EXPECT_THAT(failureOf({.dataFolder = other.path() / "file/data"}), oneLine("cannot write to the data folder"));
    EXPECT_THAT(failureOf({.dataFolder = other.path(), .databaseUrl = "postgresql://ana:hunter2@/db?host=/nowhere"}),
                AllOf(oneLine("database"), Not(HasSubstr("hunter2"))));
    // Its database, its chat and its secrets are one server's alone, whatever database it uses.
    EXPECT_THAT(failureOf({.dataFolder = options.dataFolder}),
                oneLine(fmt::format("is held by process {}, which serves on 127.0.0.1:{}", ::getpid(),
                                    server->address().httpPort)));
    // The refused attempt on its folder has not disturbed the server that holds it.
    EXPECT_EQ(player("Ana").logIn().name, "Ana");

    // While this server ran, the last start would fail because the folder is held, not because of
    // the migration it does not know.
    server.reset();
    Database(options.dataFolder, options.databaseUrl).transact([](Sql& sql) {
        sql.execute("INSERT INTO migrations VALUES (999)");
    });
    EXPECT_THAT(failureOf(options), oneLine("newer"));
}

TEST_F(OnPostgresLifecycle, ServesOnAfterPostgresDropsItsConnections) {
    if (options.databaseUrl.empty()) GTEST_SKIP() << "needs tools/with-postgres";
    const std::string clientName = lowerCase(randomText(12));
    // The server gets the URL with the random name and `url` keeps the one without. The query
    // below therefore ends this server's connections but neither its own nor those of other tests.
    const std::string url = std::exchange(options.databaseUrl, options.databaseUrl + "&application_name=" + clientName);
    server.reset();
    server = startServer();
    FormClient ana = player("Ana");

    // Given a timeout, pg_terminate_backend waits up to 5000 ms for the connection to be gone, so
    // Ana's login comes after the loss. If no connection bore the name, there would be no "t" and
    // the test would fail.
    const auto dropped = Database({}, url).transact([&](Sql& sql) {
        return sql.column("SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity WHERE application_name = :name",
                          clientName);
    });
    EXPECT_THAT(dropped, Contains("t"));
    EXPECT_EQ(ana.logIn().name, "Ana");
}

TEST_F(OnPostgresLifecycle, TakesADatabaseUrlWithOrWithoutAQuery) {
    if (options.databaseUrl.empty()) GTEST_SKIP() << "needs tools/with-postgres";
    // The shared one names its user and its socket's folder in the query; the same without a query.
    const std::string shared = std::getenv("KORVANE_TEST_DATABASE");
    // Cuts out the text between "key=" and the next '&'. In "user=ana&host=/tmp", "user" starts at
    // 5 and ends at 8, giving "ana". For the last key, find returns npos and substr stops at the
    // end of the string.
    const auto valueOf = [&](const std::string& key) {
        const auto start = shared.find(key + "=") + key.size() + 1;
        return shared.substr(start, shared.find('&', start) - start);
    };
    const std::string database = shared.substr(shared.find(":///") + 4, shared.find('?') - shared.find(":///") - 4);
    // The slashes of the socket's folder are escaped, since a bare one would end the host and
    // begin the database's name.
    const std::string plain =
        fmt::format("postgresql://{}@{}/{}", valueOf("user"), replaceAll(valueOf("host"), "/", "%2F"), database);
    for (const std::string& url : {plain, plain + "?", plain + "?connect_timeout=10"}) {
        SCOPED_TRACE(url);
        EXPECT_NO_THROW(Database({}, url).transact([](Sql& sql) { sql.execute("SELECT 1"); }));
    }
}

/// Saves one card table after another, each with its number in the coins and in every count, until no answer comes.
/// Returns the number of the last that was answered.
int saveUntilCutOff(FormClient& client, rules::PlayerRecord record, std::atomic<int>& answers) {
    while (true) {
        ++record.coins;
        // With one number in all the fields, a save stored in part would show as counts that
        // differ from the coins.
        for (rules::CardHolding& card : record.cards) card.count = record.coins;
        const long status = client.postForm("uUpdateCardsQty", client.cardTableSave(record)).status;
        if (status != 200) {
            EXPECT_EQ(status, 0);
            // The coins were already raised for the save that failed: if 102 was answered and 103
            // was not, this returns 102.
            return record.coins - 1;
        }
        ++answers;
    }
}

TEST_F(Lifecycle, EveryAnsweredSaveOutlivesAKill) {
    std::vector<FormClient> clients;
    for (const char* name : {"Ana", "Bea", "Cid", "Dan"}) {
        clients.push_back(player(name));
        arrange(name, [](Account& account) { account.cards.fill({.count = account.coins}); });
    }
    server.reset();

    Random random(1);
    // Counts start equal to the coins, so the checks of the first round hold before any save.
    // Later rounds check what the kill before them left.
    std::vector<int> answered(clients.size(), Account().coins);
    for (int round = 0; round <= rounds(5) && !HasFailure(); ++round) {
        const ServerProcess process(options.dataFolder, options.databaseUrl);
        std::vector<rules::PlayerRecord> records;
        for (std::size_t at = 0; at < clients.size(); ++at) {
            clients[at].port = process.port();
            const auto& record = records.emplace_back(clients[at].logIn());
            // The save that was under way may have been stored too, but only whole.
            EXPECT_THAT(record.coins, AnyOf(answered[at], answered[at] + 1)) << "round " << round;
            EXPECT_THAT(record.cards, Each(Field(&rules::CardHolding::count, record.coins)));
        }

        std::atomic<int> answers = 0;
        std::vector<std::future<int>> savers;
        for (std::size_t at = 0; at < clients.size(); ++at) {
            savers.push_back(
                std::async(std::launch::async, saveUntilCutOff, std::ref(clients[at]), records[at], std::ref(answers)));
        }
        const int killAfter = random.whole(10, 200);
        // Also ends if the first saver stops early, so a server that fails by itself does not hang
        // the test; the count checked below then falls short.
        while (answers < killAfter && savers[0].wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
        }
        // Has to come before the results are collected, because the savers go on until an answer
        // fails to come.
        process.kill();
        std::ranges::transform(savers, answered.begin(), &std::future<int>::get);
        EXPECT_GE(answers, killAfter);
    }
}

}  // namespace
}  // namespace korvane::server

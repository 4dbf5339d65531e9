/*
 * Runs each piece of work as a transaction on a connection borrowed from a small pool, repeating
 * it when another transaction gets in its way. The constructor sets up one SQLite connection or
 * several PostgreSQL ones, and brings the tables up to date before it returns. `Loan` takes a
 * connection out of the idle list and puts it back, with the mutex guarding that list between
 * threads.
 */
#include "server/store/database.h"

#include <cerrno>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include "server/store/connection.h"
#include "server/store/migrations.h"

namespace korvane::server {
namespace {

constexpr int postgresConnections = 4;
constexpr int mostAttempts = 50;
constexpr std::chrono::microseconds backOffStep(200);

/// Made here rather than by SQLite, so that only the user can read it.
Path createDatabaseFile(const Path& folder) {
    const Path file = folder / "server.sqlite";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!error) {
        // With `O_EXCL` an existing file is left as it is, mode included, and `EEXIST` then counts
        // as success.
        const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (descriptor >= 0) close(descriptor);
        if (descriptor < 0 && errno != EEXIST) error.assign(errno, std::generic_category());
    }
    if (error) throw std::system_error(error, fmt::format("cannot write to the data folder {}", folder.string()));
    return file;
}

void runToTheEnd(Connection& connection, const std::function<void(Sql&)>& work) {
    // Each wait is 200 microseconds longer than the last, so 50 failed attempts sleep about 245 ms
    // in all. Exceptions pass straight through without another attempt.
    for (int attempt = 1; !connection.tryTransaction(work); ++attempt) {
        if (attempt == mostAttempts) throw std::runtime_error("the database is too busy");
        std::this_thread::sleep_for(backOffStep * attempt);
    }
}

}  // namespace

/// Sole use of one connection, waiting for it if all are in use.
class Database::Loan {
public:
    explicit Loan(Database& database) : database(database) {
        std::unique_lock lock(database.mutex);
        database.returned.wait(lock, [&] { return !database.idle.empty(); });
        connection = std::move(database.idle.back());
        database.idle.pop_back();
    }

    ~Loan() {
        const std::scoped_lock lock(database.mutex);
        database.idle.push_back(std::move(connection));
        database.returned.notify_one();
    }

    Connection& operator*() const { return *connection; }

private:
    Database& database;
    std::unique_ptr<Connection> connection;
};

Database::Database(const Path& dataFolder, const std::string& url) : url(url) {
    if (url.empty()) {
        // SQLite has one writer at a time, and nearly every request writes.
        idle.push_back(std::make_unique<Connection>(Dialect::Sqlite, createDatabaseFile(dataFolder).string()));
        run(migrate);
        return;
    }
    if (!url.starts_with("postgresql://") && !url.starts_with("postgres://")) {
        throw std::runtime_error("the database URL does not start with postgresql://");
    }
    Connection migrator(Dialect::Postgres, url);
    // Locked before the migration's transaction begins, so a server that had to wait starts from
    // the tables as the other left them. The lock ends with `migrator`, when the constructor does.
    migrator.excludeOtherMigrations();
    runToTheEnd(migrator, migrate);
    while (std::ssize(idle) < postgresConnections) idle.push_back(std::make_unique<Connection>(Dialect::Postgres, url));
}

// Defined here, where `Connection` is a complete type, as destroying the idle ones needs.
Database::~Database() = default;

// `work` must not start another transaction on the same database: with SQLite's single connection
// it would wait for itself for ever.
void Database::run(const std::function<void(Sql&)>& work) {
    const Loan loan(*this);
    runToTheEnd(*loan, work);
}

}  // namespace korvane::server

#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/text.h"
#include "server/store/sql.h"

namespace soci {
class session;
}

namespace korvane::server {

enum class Dialect { Sqlite, Postgres };

/// One connection to the database with its prepared statements, for one thread at a time.
/// It connects when first used, and again after a failure.
class Connection final : public Sql {
public:
    /// `target` is SQLite's file or PostgreSQL's URL.
    Connection(Dialect dialect, std::string target);
    ~Connection() override;

    std::vector<Row> run(std::string_view statement, Row values, std::size_t columns) override;

    /// Does all of `work` or none. False if it must be tried again, having met another transaction.
    bool tryTransaction(const std::function<void(Sql&)>& work);
    /// Keeps other servers that call this waiting until this connection ends.
    void excludeOtherMigrations();

private:
    struct Prepared;

    soci::session& connected();
    void disconnect();
    void begin();
    void rollBack();

    const Dialect dialect;
    const std::string target;
    std::unique_ptr<soci::session> session;
    TextMap<std::unique_ptr<Prepared>> prepared;
};

}  // namespace korvane::server

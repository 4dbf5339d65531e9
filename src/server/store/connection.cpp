#include "server/store/connection.h"

#include <algorithm>

#include <fmt/format.h>
#include <soci/postgresql/soci-postgresql.h>
#include <soci/soci.h>
#include <soci/sqlite3/soci-sqlite3.h>

namespace korvane::server {
namespace {

constexpr int busySeconds = 10;

bool lostToAnotherTransaction(const soci::soci_error& error) {
    constexpr std::string_view states[] = {"40001", "40P01", "23505"};  // Serialisation, deadlock, duplicate key.
    const auto* postgres = dynamic_cast<const soci::postgresql_soci_error*>(&error);
    return postgres != nullptr && std::ranges::count(states, postgres->sqlstate()) > 0;
}

/// One line, without the values that the library's own message quotes.
std::runtime_error failureOf(const soci::soci_error& error) {
    const std::string message = replaceAll(replaceAll(trim(error.get_error_message()), "\n", " "), "\t", "");
    return std::runtime_error(fmt::format("the database failed: {}", message));
}

/// The database library takes a URL without a query for something else, and then asks for a database of a wrong
/// name; with a query it passes the URL on whole. This query names the server among the database's sessions.
std::string withQuery(const std::string& url) {
    constexpr std::string_view name = "application_name=korvane-server";
    if (url.find('?') == std::string::npos) return fmt::format("{}?{}", url, name);
    return url.ends_with('?') ? fmt::format("{}{}", url, name) : url;
}

}  // namespace

/// The statement is bound to these buffers, so they never move.
struct Connection::Prepared {
    Prepared(soci::session& session, std::string_view text, std::size_t valueCount, std::size_t columnCount)
        : values(valueCount), row(columnCount), nulls(columnCount), statement(session) {
        for (std::string& value : values) statement.exchange(soci::use(value));
        for (std::size_t column = 0; column < columnCount; ++column) {
            statement.exchange(soci::into(row[column], nulls[column]));
        }
        statement.alloc();
        statement.prepare(std::string(text));
        statement.define_and_bind();
    }

    Row values;
    Row row;
    std::vector<soci::indicator> nulls;
    soci::statement statement;
};

Connection::Connection(Dialect dialect, std::string target)
    : dialect(dialect), target(dialect == Dialect::Postgres ? withQuery(std::move(target)) : std::move(target)) {}

Connection::~Connection() = default;

std::vector<Sql::Row> Connection::run(std::string_view statement, Row values, std::size_t columns) {
    auto found = prepared.find(statement);
    if (found == prepared.end()) {
        found = prepared.emplace(statement, std::make_unique<Prepared>(connected(), statement, values.size(), columns))
                    .first;
    }
    Prepared& query = *found->second;
    std::ranges::move(values, query.values.begin());

    std::vector<Row> rows;
    for (bool more = query.statement.execute(true) && columns > 0; more; more = query.statement.fetch()) {
        rows.push_back(query.row);
        for (std::size_t column = 0; column < columns; ++column) {
            if (query.nulls[column] == soci::i_null) rows.back()[column].clear();
        }
    }
    return rows;
}

bool Connection::tryTransaction(const std::function<void(Sql&)>& work) {
    try {
        begin();
        work(*this);
        session->commit();
        return true;
    } catch (const soci::soci_error& error) {
        if (lostToAnotherTransaction(error)) {
            rollBack();
            prepared.clear();  // The library leaks the values of a failed statement that is run again.
            return false;
        }
        disconnect();
        throw failureOf(error);
    } catch (...) {
        rollBack();
        throw;
    }
}

void Connection::excludeOtherMigrations() try {
    if (dialect == Dialect::Postgres) connected() << "SELECT pg_advisory_lock(hashtext(current_schema()))";
} catch (const soci::soci_error& error) {
    throw failureOf(error);
}

soci::session& Connection::connected() {
    if (session) return *session;
    if (dialect == Dialect::Sqlite) {
        session =
            std::make_unique<soci::session>(soci::sqlite3, fmt::format("db=\"{}\" timeout={}", target, busySeconds));
        *session << "PRAGMA journal_mode = WAL";
        *session << "PRAGMA synchronous = FULL";
    } else {
        session = std::make_unique<soci::session>(soci::postgresql, target);
        *session << "SET client_min_messages = error";
    }
    return *session;
}

void Connection::disconnect() {
    prepared.clear();
    session.reset();
}

void Connection::begin() {
    const char* statement = dialect == Dialect::Sqlite ? "BEGIN IMMEDIATE" : "BEGIN ISOLATION LEVEL SERIALIZABLE";
    try {
        connected() << statement;
    } catch (const soci::soci_error&) {
        // The database may have restarted since the last request.
        disconnect();
        connected() << statement;
    }
}

void Connection::rollBack() {
    try {
        if (session) session->rollback();
    } catch (const soci::soci_error&) {
        disconnect();
    }
}

}  // namespace korvane::server

/*
 * Creates a randomly named schema and returns a URL whose connections work in it.
 */
#pragma once

#include <cstdlib>
#include <string>

#include <fmt/format.h>

#include "base/text.h"
#include "server/secrets/tokens.h"
#include "server/store/database.h"

namespace korvane {

/// An empty schema in the PostgreSQL of KORVANE_TEST_DATABASE (see tools/with-postgres), or "" for SQLite.
inline std::string freshDatabaseUrl(const char* variable = "KORVANE_TEST_DATABASE") {
    const char* shared = std::getenv(variable);
    if (shared == nullptr) return "";
    const std::string schema = "test_" + lowerCase(server::randomText(12));
    server::Database({}, shared).transact([&](server::Sql& sql) { sql.execute("CREATE SCHEMA " + schema); });
    const bool hasQuery = std::string_view(shared).find('?') != std::string_view::npos;
    // `options` joins an existing query with `&` or starts one with `?`; %3D is an encoded `=`, so
    // that `-csearch_path=test_...` stays one value.
    return fmt::format("{}{}options=-csearch_path%3D{}", shared, hasQuery ? '&' : '?', schema);
}

}  // namespace korvane

#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace korvane::server {

/// Runs statements inside one transaction. Values are always bound, never pasted: each `:name` of a statement takes
/// the next one. Statements keep to what SQLite and PostgreSQL share.
class Sql {
public:
    using Row = std::vector<std::string>;

    virtual ~Sql() = default;

    /// Values and columns travel as text; a NULL reads as "".
    virtual std::vector<Row> run(std::string_view statement, Row values, std::size_t columns) = 0;

    void execute(std::string_view statement, const auto&... values) { run(statement, {toText(values)...}, 0); }

    template <class... Columns>
    std::vector<std::tuple<Columns...>> rows(std::string_view statement, const auto&... values) {
        std::vector<std::tuple<Columns...>> typed;
        for (Row& row : run(statement, {toText(values)...}, sizeof...(Columns))) {
            auto column = row.begin();
            typed.push_back(std::tuple<Columns...>{fromText<Columns>(*column++)...});
        }
        return typed;
    }

    /// The only column of every row.
    template <class Column = std::string>
    std::vector<Column> column(std::string_view statement, const auto&... values) {
        std::vector<Column> typed;
        for (Row& row : run(statement, {toText(values)...}, 1)) typed.push_back(fromText<Column>(row.front()));
        return typed;
    }

    /// The only column of the first row.
    template <class Column = std::string>
    std::optional<Column> value(std::string_view statement, const auto&... values) {
        auto found = column<Column>(statement, values...);
        if (found.empty()) return std::nullopt;
        return std::move(found.front());
    }

    bool finds(std::string_view statement, const auto&... values) { return value(statement, values...).has_value(); }

private:
    static std::string toText(std::string_view text) { return std::string(text); }
    static std::string toText(std::integral auto number) { return std::to_string(number); }

    template <class Column>
    static Column fromText(std::string& text) {
        if constexpr (std::integral<Column>) {
            return static_cast<Column>(std::stoll(text));
        } else {
            return std::move(text);
        }
    }
};

}  // namespace korvane::server

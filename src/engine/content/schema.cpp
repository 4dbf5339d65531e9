#include "engine/content/schema.h"

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

namespace korvane {
namespace {

std::string namesIn(const Data& map) {
    std::vector<std::string_view> names;
    for (const auto& [name, value] : map.entries()) names.push_back(name);
    return fmt::format("{}", fmt::join(names, ", "));
}

/// A map of maps chooses by a column of the row; a map of `required` and `optional` lists the keys themselves.
bool choosesByColumn(const Data& rule) {
    return rule.isMap() && !rule.entries().empty() &&
           std::ranges::all_of(rule.entries(), [](const Data::Entry& entry) { return entry.second.isMap(); });
}

void checkKeys(const Data& map, const Data& allowed, std::string_view what) {
    if (!map.isMap()) map.fail(fmt::format("{} is a map", what));
    for (const auto& [key, value] : map.entries()) {
        if (!allowed.find(key)) value.fail(fmt::format("{} has no '{}': it may have {}", what, key, namesIn(allowed)));
    }
    for (const auto& [key, rule] : allowed.entries()) {
        if (rule.text() != "required" && rule.text() != "optional") rule.fail("expected required or optional");
        if (rule.text() == "required" && !map.find(key)) map.fail(fmt::format("{} needs '{}'", what, key));
    }
}

/// The keys that `column` of `row` may have.
const Data& keysFor(const Data& rule, const Data& row, std::string_view column) {
    if (!choosesByColumn(rule)) return rule;
    for (const auto& [by, choices] : rule.entries()) {
        const Data* value = row.find(by);
        if (!value) continue;
        if (!choosesByColumn(choices)) return choices;
        if (const Data* chosen = choices.find(value->text())) return *chosen;
        value->fail(fmt::format("there is no {} '{}': expected one of {}", by, value->text(), namesIn(choices)));
    }
    row.fail(fmt::format("a row with {} needs one of {}", column, namesIn(rule)));
}

}  // namespace

void checkRows(const Data& table, const Data& schema) {
    schema.allowOnly({"columns", "keys"});
    const Data& columns = schema["columns"];
    const Data* keys = schema.find("keys");
    for (const auto& [name, row] : table.entries()) {
        checkKeys(row, columns, fmt::format("row '{}'", name));
        if (!keys) continue;
        for (const auto& [column, rule] : keys->entries()) {
            if (const Data* value = row.find(column)) checkKeys(*value, keysFor(rule, row, column), column);
        }
    }
}

}  // namespace korvane

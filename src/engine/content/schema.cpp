/*
 * Checks a table against a schema that is itself data, and gathers problems as lines of text
 * instead of stopping at the first. `checkTable` runs one `Checker`, whose `check` picks a reading
 * by the shape of the rule: scalar rules go word by word through `checkWords`, and maps go through
 * `checkRows`, `checkColumns` or `checkKeys`, which call back into `check` for nested values.
 * Names of templates and sounds are only collected on the way; `checkReferences` looks them up in
 * a separate, later step.
 */
#include "engine/content/schema.h"

#include <algorithm>
#include <map>

#include <fmt/format.h>

#include "base/text.h"
#include "engine/content/codec.h"
#include "engine/content/content_store.h"

namespace korvane {
namespace {

/// In `row of TABLE with COLUMN`, for a row that must have that column.
constexpr std::string_view withWord = " with ";

std::string namesIn(const Data& map) {
    std::vector<std::string_view> names;
    for (const auto& [name, value] : map.entries()) names.push_back(name);
    return fmt::format("{}", fmt::join(names, ", "));
}

/// Takes `word` and the space after it from the front of `text`, if it is there.
bool take(std::string_view& text, std::string_view word) {
    // The word must be followed by a space or by the end, so `list` is not taken from `listing`.
    // `optional number` becomes `number`, and a lone `one` leaves an empty text. Without a match,
    // `text` stays as it was.
    if (!text.starts_with(word) || (text.size() > word.size() && text[word.size()] != ' ')) return false;
    text.remove_prefix(std::min(text.size(), word.size() + 1));
    return true;
}

bool isOptional(const Data& rule) {
    // A map never counts as optional, nor does a scalar rule that lacks the word, so `checkKeys`
    // demands those keys.
    std::string_view words = rule.isScalar() ? std::string_view(rule.text()) : std::string_view();
    return take(words, "optional");
}

/// Among the keys of a table of rows, a map of maps chooses the keys of a column by another column of the row.
bool choosesByColumn(const Data& rule) {
    // `{kind: {sword: {damage: number}}}` chooses by `kind`, while `{damage: number}` is itself
    // the set of keys. An empty map chooses nothing.
    return rule.isMap() && !rule.entries().empty() &&
           std::ranges::all_of(rule.entries(), [](const Data::Entry& entry) { return entry.second.isMap(); });
}

class Checker {
public:
    Checker(ContentStore& content, std::string_view name, const Data& table, std::vector<ContentReference>& references)
        : content(content), name(name), table(table), references(references) {}

    /// `value` against a type of the schema: words, a map of keys, `rows` or `columns`.
    void check(const Data& value, const Data& type, std::string_view what) {
        if (type.isScalar()) {
            std::string_view words = type.text();
            // Both words are dropped because the value is present here; whether it may be left out
            // is settled in `checkKeys`.
            if (!take(words, "required")) take(words, "optional");
            checkWords(value, words, type);
        } else if (const Data* rows = type.find("rows")) {
            checkRows(value, *rows, type.find("names"), what);
        } else if (type.find("columns")) {
            checkColumns(value, type);
        } else {
            checkKeys(value, type, what);
        }
    }

    std::vector<std::string> problems;

private:
    void report(const Data& at, std::string_view problem) {
        problems.push_back(fmt::format("{}: {}", at.place(), problem));
    }

    /// Runs a reading that fails with a `ContentError`, and keeps its problem.
    template <class Read>
    bool attempt(Read read) {
        // Only a `ContentError` becomes a problem; other exceptions pass through. Callers that
        // need `value.text()` afterwards return on false, since reading it again would throw
        // outside this function.
        try {
            read();
            return true;
        } catch (const ContentError& error) {
            problems.emplace_back(error.what());
            return false;
        }
    }

    void checkWords(const Data& value, std::string_view words, const Data& rule) {
        if (take(words, "unique")) {
            if (!attempt([&] { value.text(); })) return;
            // Keyed by the rule's place, so values are compared across all rows under that rule,
            // and for `list of unique text` across the items of all their lists. The first place
            // is kept, so a third copy points to the first as well.
            auto& values = seen[rule.place()];
            if (const auto [first, added] = values.emplace(value.text(), value.place()); !added)
                report(value, fmt::format("'{}' is also at {}", value.text(), first->second));
        }
        if (take(words, "list")) {
            take(words, "of");
            if (!value.isList()) return report(value, "expected a list");
            for (const Data& item : value.items()) checkWords(item, words, rule);
            return;
        }
        if (take(words, "one")) {
            // `one of red blue` is a choice among the words that follow, while `one or more
            // number` accepts a single number or several.
            if (take(words, "of")) return checkChoice(value, words);
            take(words, "or");
            take(words, "more");
            for (const Data& item : value.oneOrMany()) checkWords(item, words, rule);
            return;
        }
        // Also reached by a bare `list`, whose items may then be anything.
        if (words.empty() || words == "any") return;
        if (words == "number") return void(attempt([&] { value.number(); }));
        if (words == "integer") return void(attempt([&] { value.integer(); }));
        if (words == "truth") return void(attempt([&] { value.truth(); }));
        if (words == "color") return void(attempt([&] { readColor(value); }));
        if (words == "vec3") return void(attempt([&] { readVec3(value); }));
        if (words == "text") return void(attempt([&] { value.text(); }));
        if (words == "template" || words == "sound") {
            // Stores a literal and not `words`, because `kind` is only a view: the reference goes
            // to the caller and outlives this checker, while `words` points into the schema's
            // text.
            if (attempt([&] { value.text(); })) references.push_back({words == "sound" ? "sound" : "template", value});
            return;
        }
        if (words == "model") return void(checkName(value, "model", content.files("models", ".yaml")));
        if (take(words, "row")) {
            take(words, "of");
            // `row of arena sides with wall` splits into the path `arena sides` and the column
            // `wall`: the value must name a row there, and that row must have a `wall`. Without a
            // column, the name alone is checked.
            const auto with = words.find(withWord);
            const std::string_view table = words.substr(0, with);
            const Data* rows = rowsOf(table, rule);
            if (!rows || !checkName(value, fmt::format("{} row", table), *rows) || with == std::string_view::npos)
                return;
            const std::string_view column = words.substr(with + withWord.size());
            const Data& row = (*rows)[value.text()];
            if (!row.isMap() || !row.find(column))
                report(value, fmt::format("the {} row '{}' has no {}", table, value.text(), column));
            return;
        }
        report(rule, fmt::format("the schema has no type '{}'", words));
    }

    /// Whether `value` is one of `names`.
    template <class Names>
    bool checkName(const Data& value, std::string_view kind, const Names& names) {
        if (!attempt([&] { value.text(); })) return false;
        bool known;
        if constexpr (std::is_same_v<Names, Data>) {
            known = names.find(value.text()) != nullptr;
        } else {
            known = names.contains(value.text());
        }
        if (!known) report(value, fmt::format("there is no {} '{}'", kind, value.text()));
        return known;
    }

    void checkChoice(const Data& value, std::string_view list) {
        if (!attempt([&] { value.text(); })) return;
        const auto choices = split(list, ' ');
        if (std::ranges::find(choices, value.text()) == choices.end())
            report(value, fmt::format("expected one of {}, not '{}'", list, value.text()));
    }

    /// The rows of tables/NAME.yaml, or of a map in it ("arena sides"), read as written, since that table may be the
    /// one being checked.
    const Data* rowsOf(std::string_view path, const Data& rule) {
        // `arena sides` opens the table `arena` and steps into its `sides`. A step that fails is
        // reported against the schema's rule, not the value, and the null it leaves ends the loop.
        const auto names = split(path, ' ');
        const Data* rows = tableNamed(names.front(), rule);
        for (std::size_t at = 1; rows && at < names.size(); ++at) {
            rows = rows->isMap() ? rows->find(names[at]) : nullptr;
            if (!rows) report(rule, fmt::format("the table {} has no {}", names.front(), names[at]));
        }
        return rows;
    }

    const Data* tableNamed(const std::string& table, const Data& rule) {
        // The table under check is used as it is, so its rows can name other rows of the same
        // table. Other tables are loaded at first need and kept in `others` for later rules.
        if (table == name) return &this->table;
        if (const auto read = others.find(table); read != others.end()) return &read->second;
        const auto& files = content.files("tables", ".yaml");
        const auto file = files.find(table);
        if (file == files.end()) {
            report(rule, fmt::format("there is no table '{}'", table));
            return nullptr;
        }
        return &others.emplace(table, Data::load(file->second)).first->second;
    }

    bool isMap(const Data& value, std::string_view what) {
        if (value.isMap()) return true;
        report(value, fmt::format("{} is a map", what));
        return false;
    }

    void checkRows(const Data& value, const Data& type, const Data* names, std::string_view what) {
        if (!isMap(value, what)) return;
        for (const auto& [key, row] : value.entries()) {
            // The row's key is turned into a value, so `names` can be any type that a value can
            // have, such as `sound` or `one of left right`.
            if (names) check(row.withText(key), *names, what);
            check(row, type, fmt::format("row '{}'", key));
        }
    }

    void checkKeys(const Data& map, const Data& allowed, std::string_view what) {
        if (!isMap(map, what)) return;
        for (const auto& [key, value] : map.entries()) {
            const Data* rule = allowed.find(key);
            if (!rule) {
                report(value, fmt::format("{} has no '{}': it may have {}", what, key, namesIn(allowed)));
            } else {
                check(value, *rule, key);
            }
        }
        // A missing key shows only from the schema's side, so this second pass goes over
        // `allowed`.
        for (const auto& [key, rule] : allowed.entries()) {
            if (!isOptional(rule) && !map.find(key)) report(map, fmt::format("{} needs '{}'", what, key));
        }
    }

    /// A table of rows whose `keys` give the keys of the columns that are maps.
    void checkColumns(const Data& table, const Data& schema) {
        schema.allowOnly({"columns", "keys"});
        const Data* keys = schema.find("keys");
        for (const auto& [key, row] : table.entries()) {
            checkKeys(row, schema["columns"], fmt::format("row '{}'", key));
            // A row that is not a map has just been reported by `checkKeys`.
            if (!keys || !row.isMap()) continue;
            for (const auto& [column, rule] : keys->entries()) {
                const Data* value = row.find(column);
                // Whether the column may be missing was already settled by `columns`. A null from
                // `keysFor` means that the problem has been reported there.
                if (!value) continue;
                if (const Data* allowed = keysFor(rule, row, column)) checkKeys(*value, *allowed, column);
            }
        }
    }

    /// The keys that `column` of `row` may have: of the first column in `rule` that the row has, for any value of it
    /// or for the row's value.
    const Data* keysFor(const Data& rule, const Data& row, std::string_view column) {
        if (!choosesByColumn(rule)) return &rule;
        // Take the rule `{kind: {sword: {damage: number}, bow: {range: number}}}`. A row with kind
        // `bow` gets the keys of `bow`, and one with kind `axe` is reported with the choices sword
        // and bow. Under `{kind: {damage: number}}`, any row that has a kind gets `damage`. The
        // first column present decides alone: later ones are not tried, even if its value matches
        // no choice.
        for (const auto& [by, choices] : rule.entries()) {
            const Data* value = row.find(by);
            if (!value) continue;
            if (!choosesByColumn(choices)) return &choices;
            if (!attempt([&] { value->text(); })) return nullptr;
            if (const Data* chosen = choices.find(value->text())) return chosen;
            report(*value, fmt::format("there is no {} '{}': expected one of {}", by, value->text(), namesIn(choices)));
            return nullptr;
        }
        report(row, fmt::format("a row with {} needs one of {}", column, namesIn(rule)));
        return nullptr;
    }

    ContentStore& content;
    std::string_view name;
    const Data& table;
    std::vector<ContentReference>& references;
    TextMap<Data> others;
    /// The values met so far of each `unique` rule, by the rule's place, and where each was met.
    std::map<std::string, std::map<std::string, std::string>> seen;
};

}  // namespace

std::vector<std::string> checkTable(ContentStore& content, std::string_view name, const Data& table, const Data& schema,
                                    std::vector<ContentReference>& references) {
    Checker checker(content, name, table, references);
    // References are added even when the table has other problems, so the caller can receive both
    // from one run.
    checker.check(table, schema, fmt::format("table '{}'", name));
    return std::move(checker.problems);
}

std::vector<std::string> checkReferences(ContentStore& content, std::span<const ContentReference> references) {
    std::vector<std::string> problems;
    for (const auto& [kind, name] : references) {
        // Any kind other than `sound` is looked up as a template; `checkWords` stores only these
        // two.
        const bool known =
            kind == "sound" ? content.definitions("sounds").contains(name.text()) : content.hasTemplate(name.text());
        if (!known) problems.push_back(fmt::format("{}: there is no {} '{}'", name.place(), kind, name.text()));
    }
    return problems;
}

}  // namespace korvane

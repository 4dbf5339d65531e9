/*
 * Resolves `$name` and `$(path|fallback)` in content data against a chain of scopes. `fillIn`
 * walks the data and passes its scalars to `fillInText`, which cuts out the variables and has
 * `evaluate` look them up through `find`: in this scope, then outward, and last among the tables
 * of the content. A definition is kept as written until it is first looked up, and then goes
 * through `fillIn` itself, so these methods recurse into each other. `repeat` makes an inner scope
 * for each row; it holds a plain pointer to its outer scope, which must outlive it.
 */
#include "engine/content/variables.h"

#include <cctype>

#include <fmt/format.h>

#include "base/text.h"
#include "engine/content/content_store.h"

namespace korvane {
namespace {

bool isNameLetter(char letter) {
    // `isalnum` is undefined for a negative char, which a byte of UTF-8 may be, hence the cast.
    return std::isalnum(static_cast<unsigned char>(letter)) != 0;
}

/// The length of the `$name` or `$(expression)` that `text` starts with, or 0 if its dollar is only a dollar.
std::size_t variableLength(std::string_view text, const Data& user) {
    if (text.starts_with("$(")) {
        // Counting the brackets lets variables nest: `$(a.$(b))` closes at its last bracket, so
        // the length is 9.
        int open = 0;
        for (std::size_t i = 1; i < text.size(); ++i) {
            open += static_cast<int>(text[i] == '(') - static_cast<int>(text[i] == ')');
            if (open == 0) return i + 1;
        }
        user.fail("'$(' is not closed");
    }
    if (text.size() < 2 || std::isalpha(static_cast<unsigned char>(text[1])) == 0) return 0;
    return static_cast<std::size_t>(std::find_if_not(text.begin() + 1, text.end(), isNameLetter) - text.begin());
}

// Returns a copy, because `evaluate` overwrites the value that the result was found in.
std::optional<Data> member(const Data& data, std::string_view key) {
    if (const Data* found = data.isMap() ? data.find(key) : nullptr) return *found;
    // A key that is no number becomes -1, which as a size_t lies beyond the end of the list.
    const auto index = static_cast<std::size_t>(parseInt(key).value_or(-1));
    if (data.isList() && index < data.items().size()) return data.items()[index];
    return std::nullopt;
}

// Only null and the text `false` fail to hold; `0` and an empty list do hold.
bool holds(const Data& condition) {
    return !condition.isNull() && !(condition.isScalar() && condition.text() == "false");
}

/// The keys and rows of a map, a list, or a count.
std::vector<Data::Entry> rowsOf(const Data& table) {
    if (table.isMap()) return {table.entries().begin(), table.entries().end()};
    std::vector<Data::Entry> rows;
    const std::size_t count = table.isScalar() ? static_cast<std::size_t>(table.integer()) : table.items().size();
    for (std::size_t i = 0; i < count; ++i) {
        const Data row = table.isScalar() ? table.withText(std::to_string(i)) : table.items()[i];
        // A scalar row is its own key: the list [a, b] has the keys a and b, the count 2 has 0 and
        // 1. Other rows of a list take their position.
        rows.emplace_back(row.isScalar() ? row.text() : std::to_string(i), row);
    }
    return rows;
}

}  // namespace

void Variables::define(std::string name, Data value) {
    definitions.push_back({std::move(name), std::move(value), Definition::State::Written});
}

std::optional<Data> Variables::find(std::string_view name) const {
    for (Definition& definition : definitions) {
        // Passing over a definition that is being filled in also ends the recursion when two
        // definitions use each other: the inner lookup goes on to the outer scope.
        if (definition.name != name || definition.state == Definition::State::BeingFilledIn) continue;
        if (definition.state == Definition::State::Written) {
            definition.state = Definition::State::BeingFilledIn;
            definition.value = fillIn(definition.value);
            definition.state = Definition::State::Ready;
        }
        return definition.value;
    }
    // The outer scope fills in its own definitions, so they never see the variables of this one.
    // Tables come last, so a variable hides a table of the same name.
    if (outer) return outer->find(name);
    const Data* table = content.findTable(name);
    return table ? std::optional(*table) : std::nullopt;
}

Data Variables::valueOf(std::string_view name, const Data& user) const {
    return evaluate(name, user);
}

Data Variables::evaluate(std::string_view expression, const Data& user) const {
    const auto bar = expression.find('|');
    // With `kind` being orc, `units.$kind.hp|10` becomes the path `units.orc.hp`, and 10 if a step
    // of it is missing. The bar is looked for first, so one inside a variable's value does not
    // split anything.
    const std::string path = fillInText(user.withText(std::string(expression.substr(0, bar)))).text();
    const auto steps = split(path, '.');
    auto value = find(steps.front());
    for (std::size_t i = 1; value && i < steps.size(); ++i) value = member(*value, steps[i]);

    if (bar == std::string_view::npos) {
        if (!value) user.fail(fmt::format("there is no variable '{}'", path));
        return *value;
    }
    // With a bar, a null value gives way to the fallback just as a missing one does; without a
    // bar, null is returned as it is.
    if (value && !value->isNull()) return *value;
    const std::string fallback(expression.substr(bar + 1));
    return fallback.empty() ? Data() : fillInText(user.withText(fallback));
}

Data Variables::fillInText(const Data& scalar) const {
    std::string_view rest = scalar.text();
    if (rest.find('$') == std::string_view::npos) return scalar;

    std::string filled;
    for (auto at = rest.find('$'); at != std::string_view::npos; at = rest.find('$')) {
        filled += rest.substr(0, at);
        rest.remove_prefix(at);
        const std::size_t length = variableLength(rest, scalar);
        if (length == 0) {
            filled += '$';
            rest.remove_prefix(1);
            continue;
        }
        // Takes off `$(` and `)`, or only the dollar: `$(x)` has length 4 and leaves `x`.
        Data value = evaluate(rest[1] == '(' ? rest.substr(2, length - 3) : rest.substr(1, length - 1), scalar);
        if (length == scalar.text().size()) return value;  // On its own, a variable may be a list or a map.
        filled += value.text();
        rest.remove_prefix(length);
    }
    return scalar.withText(filled.append(rest));
}

Data Variables::fillIn(const Data& data) const {
    if (data.isNull()) return data;
    if (data.isScalar()) return fillInText(data);

    std::vector<Data> items;
    if (data.isList()) {
        for (const Data& item : data.items()) items.push_back(fillIn(item));
        return data.withItems(std::move(items));
    }
    // Only `each` makes a map a list; `when` or `unless` without it are ordinary keys here.
    if (data.find("each")) {
        data.allowOnly({"each", "when", "unless", "value"});
        repeat(data, [&](const Variables& round) { items.push_back(round.fillIn(data["value"])); });
        return data.withItems(std::move(items));
    }
    std::vector<Data::Entry> entries;
    for (const auto& [key, value] : data.entries()) entries.emplace_back(key, fillIn(value));
    return data.withEntries(std::move(entries));
}

bool Variables::selects(const Data& data) const {
    const Data* when = data.find("when");
    const Data* unless = data.find("unless");
    return (!when || holds(fillIn(*when))) && (!unless || !holds(fillIn(*unless)));
}

void Variables::repeat(const Data& data, const std::function<void(const Variables&)>& round) const {
    const Data* each = data.find("each");
    if (!each) {
        if (selects(data)) round(*this);
        return;
    }
    int index = 0;
    for (const auto& [key, row] : rowsOf(fillIn(*each))) {
        constexpr auto ready = Definition::State::Ready;
        Variables variables(this);
        // The row was filled in along with `each`, so it is entered as ready and is not searched
        // for variables again.
        variables.definitions = {{"item", row, ready},
                                 {"key", row.withText(key), ready},
                                 {"index", row.withText(std::to_string(index)), ready},
                                 {"number", row.withText(std::to_string(index + 1)), ready}};
        // The conditions are judged inside the new scope, so they may use `$item`. Rows that they
        // drop still count: if the first of three is dropped, `$index` starts at 1.
        if (variables.selects(data)) round(variables);
        ++index;
    }
}

}  // namespace korvane

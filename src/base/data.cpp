/*
 * Turns YAML into a tree of immutable, shared nodes and answers typed questions about it. `parse`
 * feeds the parser's events to `Reader`, which keeps a stack of unfinished lists and maps and adds
 * each finished value to the one around it. Scalars stay text until a caller asks for a number or
 * a truth value, so a wrong type shows only when it is read. Each node carries its file and line,
 * and errors go through `fail`, which puts that place before the problem.
 */
#include "base/data.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <variant>

#include <fmt/format.h>
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/parser.h>

#include "base/text.h"

namespace korvane {

// `std::monostate` stands for YAML's null. The file name is shared by the nodes of a document, and
// lines count from 1; 0 is left for values derived from a `Data` without a node.
struct Data::Node {
    std::variant<std::monostate, std::string, std::vector<Data>, std::vector<Entry>> value;
    std::shared_ptr<const std::string> file;
    int line = 0;
};

/// Builds the tree straight from the parser's events, which is several times faster than going through its nodes.
class Data::Reader final : public YAML::EventHandler {
public:
    explicit Reader(std::string fileName) : file(std::make_shared<const std::string>(std::move(fileName))) {
        document = Data(Node{{}, file, 1});
    }

    Data document;

private:
    /// A list or map whose end has not been read yet.
    struct Open {
        // Filled while open, and moved into an immutable `Data` by `close`.
        Node node;
        YAML::anchor_t anchor;
        Data key;  ///< Of the map entry whose value comes next.
    };

    void OnDocumentStart(const YAML::Mark&) override {}
    void OnDocumentEnd() override {}
    void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override {
        add(Data(at(mark, std::monostate{})), anchor);
    }
    // The alias shares the node of the anchored value, so errors in it point to where the anchor
    // was written. No anchor is passed on, as this one is already known.
    void OnAlias(const YAML::Mark&, YAML::anchor_t anchor) override { add(anchors[anchor], YAML::NullAnchor); }
    void OnScalar(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor, const std::string& text) override {
        add(Data(at(mark, text)), anchor);
    }
    void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                         YAML::EmitterStyle::value) override {
        open.push_back({at(mark, std::vector<Data>{}), anchor, {}});
    }
    void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                    YAML::EmitterStyle::value) override {
        open.push_back({at(mark, std::vector<Entry>{}), anchor, {}});
    }
    void OnSequenceEnd() override { close(); }
    void OnMapEnd() override { close(); }

    /// A map's value is placed on the line of its key, where a reader would look for it.
    template <class T>
    Node at(const YAML::Mark& mark, T value) const {
        const bool keyed = !open.empty() && open.back().key.node;
        return {std::move(value), file, keyed ? open.back().key.node->line : mark.line + 1};
    }

    // The value is taken off the stack first, so that `add` sees its parent on top. Its anchor is
    // recorded only now, when its content is complete.
    void close() {
        Open finished = std::move(open.back());
        open.pop_back();
        add(Data(std::move(finished.node)), finished.anchor);
    }

    // Puts a finished value where it belongs: as the whole document, as the next item of a list,
    // or as a map's key or value in turn. For `a: 1`, the first call stores "a" as the waiting
    // key, and the second finds it and makes the entry.
    void add(const Data& data, YAML::anchor_t anchor) {
        if (anchor != YAML::NullAnchor) anchors[anchor] = data;
        if (open.empty()) {
            document = data;
        } else if (auto* items = std::get_if<std::vector<Data>>(&open.back().node.value)) {
            items->push_back(data);
        } else if (!open.back().key.node) {
            open.back().key = data;
        } else {
            auto& entries = std::get<std::vector<Entry>>(open.back().node.value);
            // Taking the key out also clears it; otherwise the map's next key would be taken for
            // another value. A key that is not a scalar fails in `text`.
            const Data key = std::exchange(open.back().key, {});
            if (std::ranges::count(entries, key.text(), &Entry::first) > 0) {
                key.fail(fmt::format("'{}' is given twice", key.text()));
            }
            entries.emplace_back(key.text(), data);
        }
    }

    std::shared_ptr<const std::string> file;
    std::vector<Open> open;
    std::map<YAML::anchor_t, Data> anchors;
};

Data::Data(Node node) : node(std::make_shared<const Node>(std::move(node))) {}

template <class T>
const T* Data::held() const {
    // Null both for a `Data` without a node and for one that holds another type, so callers need
    // only one check.
    return node ? std::get_if<T>(&node->value) : nullptr;
}

template <class T>
Data Data::derive(T value) const {
    return Data(Node{std::move(value), node ? node->file : nullptr, node ? node->line : 0});
}

Data Data::load(const Path& file) {
    const auto yaml = readFile(file);
    if (!yaml) throw ContentError(fmt::format("{}: cannot be read", file.string()));
    return parse(*yaml, file.string());
}

Data Data::parse(std::string_view yaml, std::string fileName) {
    std::istringstream stream{std::string(yaml)};
    Reader reader(fileName);
    try {
        // Only the first document in the text is read.
        YAML::Parser(stream).HandleNextDocument(reader);
    } catch (const YAML::Exception& error) {
        throw ContentError(fmt::format("{}:{}: {}", fileName, error.mark.line + 1, error.msg));
    }
    return reader.document;
}

Data Data::withText(std::string text) const {
    return derive(std::move(text));
}

Data Data::withItems(std::vector<Data> items) const {
    return derive(std::move(items));
}

Data Data::withEntries(std::vector<Entry> entries) const {
    return derive(std::move(entries));
}

bool Data::isNull() const {
    return !node || held<std::monostate>();
}

bool Data::isScalar() const {
    return held<std::string>();
}

bool Data::isList() const {
    return held<std::vector<Data>>();
}

bool Data::isMap() const {
    return held<std::vector<Entry>>();
}

const std::string& Data::text() const {
    if (const auto* text = held<std::string>()) return *text;
    fail("expected a single value");
}

int Data::integer() const {
    // The whole text must be a number of this type: "12" passes, while "1.5" and "12x" fail.
    if (const auto value = parseInt(text())) return *value;
    fail(fmt::format("expected a whole number, not '{}'", text()));
}

float Data::number() const {
    if (const auto value = parseFloat(text())) return *value;
    fail(fmt::format("expected a number, not '{}'", text()));
}

bool Data::truth() const {
    // Only these exact spellings count; "yes" and "True" are refused.
    if (text() != "true" && text() != "false") fail(fmt::format("expected true or false, not '{}'", text()));
    return text() == "true";
}

std::span<const Data> Data::items() const {
    if (const auto* items = held<std::vector<Data>>()) return *items;
    // Null falls through to the empty span, so a field left blank works as an empty list, but a
    // scalar or a map is an error.
    if (!isNull()) fail("expected a list");
    return {};
}

std::span<const Data::Entry> Data::entries() const {
    if (const auto* entries = held<std::vector<Entry>>()) return *entries;
    if (!isNull()) fail("expected a map");
    return {};
}

std::span<const Data> Data::oneOrMany() const {
    // For a single value the span points at this very object, which must therefore outlive it.
    return isList() || isNull() ? items() : std::span(this, 1);
}

// Searches in file order, and finds nothing in a null. The pointer leads into the shared node, so
// it holds only as long as some `Data` keeps that node.
const Data* Data::find(std::string_view key) const {
    for (const auto& [name, value] : entries()) {
        if (name == key) return &value;
    }
    return nullptr;
}

const Data& Data::operator[](std::string_view key) const {
    if (const Data* value = find(key)) return *value;
    fail(fmt::format("'{}' is missing", key));
}

// The fallback is for a missing key alone. A key that is there with a blank or malformed value
// still throws, as it does in the other `...Or` methods.
float Data::numberOr(std::string_view key, float fallback) const {
    const Data* value = find(key);
    return value ? value->number() : fallback;
}

int Data::integerOr(std::string_view key, int fallback) const {
    const Data* value = find(key);
    return value ? value->integer() : fallback;
}

bool Data::truthOr(std::string_view key, bool fallback) const {
    const Data* value = find(key);
    return value ? value->truth() : fallback;
}

std::string Data::textOr(std::string_view key, std::string_view fallback) const {
    const Data* value = find(key);
    return value ? value->text() : std::string(fallback);
}

void Data::allowOnly(std::initializer_list<std::string_view> keys) const {
    for (const auto& [name, value] : entries()) {
        // Fails on the value rather than on the map, so that the message names the line of the
        // unknown field.
        if (std::ranges::find(keys, name) == keys.end()) value.fail(fmt::format("unknown field '{}'", name));
    }
}

std::string Data::place() const {
    return node && node->file ? fmt::format("{}:{}", *node->file, node->line) : "content";
}

void Data::fail(std::string_view problem) const {
    throw ContentError(fmt::format("{}: {}", place(), problem));
}

}  // namespace korvane

/*
 * Reads the content below one root folder when it is first asked for, and keeps it. Each request
 * looks in its own map first; on a miss it reads the files, stores the result and returns a
 * reference into the store. Definitions may repeat over rows, for which they are handed the store
 * itself, and plans are built from definitions. Reading a table also collects its references in
 * `references`, which wait there until `checkTables` settles them all together. A cached answer
 * does not notice files that change later.
 */
#include "engine/content/content_store.h"

#include <algorithm>
#include <iterator>

#include <fmt/format.h>

#include "engine/content/plan.h"
#include "engine/content/schema.h"
#include "engine/content/variables.h"

namespace korvane {
namespace {

// A missing folder counts as an empty one. The system lists files in no set order, so they are
// sorted: then the same file of two with one name is reported on every machine.
std::vector<Path> filesBelow(const Path& folder, std::string_view extension) {
    std::vector<Path> found;
    if (!std::filesystem::is_directory(folder)) return found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() == extension) found.push_back(entry.path());
    }
    std::ranges::sort(found);
    return found;
}

// `emplace` leaves the first definition in place when the name is taken, so the failure can be
// raised at the second and still tell where the first is.
void addEntry(ContentStore::Named<Data>& all, const std::string& name, const Data& value) {
    const auto [first, added] = all.emplace(name, value);
    if (!added) value.fail(fmt::format("'{}' is also defined at {}", name, first->second.place()));
}

/// One round of a repeated definition, which carries its row along as parameters.
Data forRow(const Data& definition, const Variables& round) {
    std::vector<Data::Entry> parameters;
    // The row's values and the definition's own `with` end up in one list: `with: {size: 2}`
    // becomes `key`, `item`, `number` and `size`. `each` and its conditions are dropped, so that
    // the result is a plain definition.
    for (const char* name : {"key", "item", "number"}) parameters.emplace_back(name, round.valueOf(name, definition));
    std::vector<Data::Entry> entries;
    for (const auto& [key, value] : definition.entries()) {
        if (key == "with") {
            parameters.insert(parameters.end(), value.entries().begin(), value.entries().end());
        } else if (key != "each" && key != "when" && key != "unless") {
            entries.emplace_back(key, value);
        }
    }
    entries.emplace_back("with", definition.withEntries(std::move(parameters)));
    return definition.withEntries(std::move(entries));
}

void addEntries(ContentStore& content, ContentStore::Named<Data>& all, const Data& document) {
    for (const auto& [name, value] : document.entries()) {
        if (!value.isMap() || !value.find("each")) {
            addEntry(all, name, value);
            continue;
        }
        // The written name is a pattern, filled in for each round. It has to differ from row to
        // row, or the second round fails as a duplicate of the first.
        Variables(content).repeat(value, [&, &name = name, &value = value](const Variables& round) {
            addEntry(all, round.fillIn(value.withText(name)).text(), forRow(value, round));
        });
    }
}

}  // namespace

ContentStore::ContentStore(Path folder, ComponentTypes types) : root(std::move(folder)), types(std::move(types)) {}

// Stands here because destroying the plans needs the whole of `Plan`, which this file includes.
ContentStore::~ContentStore() = default;

const Data& ContentStore::table(std::string_view name) {
    if (const Data* found = findTable(name)) return *found;
    throw ContentError(fmt::format("{}: there is no table '{}'", root.string(), name));
}

const Data* ContentStore::findTable(std::string_view name) {
    if (const auto known = tables.find(name); known != tables.end()) return &known->second;
    // The settings lie in the root and not under tables/, so they are loaded without a schema and
    // `checkTables` does not visit them.
    if (name == "settings") return &tables.emplace(name, Data::load(root / "settings.yaml")).first->second;
    const auto& all = files("tables", ".yaml");
    const auto file = all.find(name);
    if (file == all.end()) return nullptr;
    std::vector<std::string> problems;
    const Data& table = readTable(file->first, file->second, problems);
    if (!problems.empty()) {
        // `readTable` stores a table even when it finds problems. Left there, it would be returned
        // by the next call as if nothing were wrong with it.
        tables.erase(file->first);
        throw ContentError(fmt::format("{}", fmt::join(problems, "\n")));
    }
    return &table;
}

void ContentStore::checkTables() {
    std::vector<std::string> problems;
    for (const auto& [name, file] : files("tables", ".yaml")) {
        if (!std::filesystem::exists(root / "schemas" / file.filename()))
            problems.push_back(fmt::format("{}: has no schema in {}", file.string(), (root / "schemas").string()));
        // A table that was asked for earlier has been checked already and has left its references
        // behind, so it is not read twice.
        if (!tables.contains(name)) readTable(name, file, problems);
    }
    // The definitions repeat over the tables as they are, so that a mistake in a row does not hide those after it.
    try {
        // This waits until all the tables are read, since the references were collected from the
        // whole set.
        std::ranges::move(checkReferences(*this, references), std::back_inserter(problems));
    } catch (const ContentError& error) {
        problems.emplace_back(error.what());
    }
    references.clear();
    if (problems.empty()) return;
    // Definitions may have been repeated over these tables, so both go, and a later request reads
    // them again. References to them that were given out before this are dead.
    tables.clear();
    definitionLists.clear();
    throw ContentError(fmt::format("{}", fmt::join(problems, "\n")));
}

const Data& ContentStore::readTable(const std::string& name, const Path& file, std::vector<std::string>& problems) {
    Data table;
    try {
        table = Data::load(file);
    } catch (const ContentError& error) {
        problems.emplace_back(error.what());
        // An empty table takes the place of one that cannot be read, so the caller gets a
        // reference either way and learns of the failure from `problems`. That lets the check
        // carry on with the next file.
        return tables.emplace(name, table).first->second;
    }
    if (const Path schema = root / "schemas" / file.filename(); std::filesystem::exists(schema)) {
        std::ranges::move(checkTable(*this, name, table, Data::load(schema), references), std::back_inserter(problems));
    }
    return tables.emplace(name, table).first->second;
}

// Files go by their bare names, whatever folder they lie in, so the names must be unique below the
// whole subfolder: a/wolf.yaml and b/wolf.yaml clash.
const ContentStore::Named<Path>& ContentStore::files(std::string_view subfolder, std::string_view extension) {
    const std::string key = fmt::format("{}/{}", subfolder, extension);
    if (const auto known = fileLists.find(key); known != fileLists.end()) return known->second;

    Named<Path> all;
    for (const Path& file : filesBelow(root / subfolder, extension)) {
        const auto [first, added] = all.emplace(file.stem().string(), file);
        if (!added) throw ContentError(fmt::format("{}: has the name of {}", file.string(), first->second.string()));
    }
    return fileLists.emplace(key, std::move(all)).first->second;
}

// The names come from the entries in the files, not from the files, so one file can define many.
// The list is stored only when complete: if a file fails, the next call starts afresh.
const ContentStore::Named<Data>& ContentStore::definitions(std::string_view subfolder) {
    if (const auto known = definitionLists.find(subfolder); known != definitionLists.end()) return known->second;

    Named<Data> all;
    for (const Path& file : filesBelow(root / subfolder, ".yaml")) addEntries(*this, all, Data::load(file));
    return definitionLists.emplace(subfolder, std::move(all)).first->second;
}

void ContentStore::addDefinitions(std::string_view subfolder, const Data& document) {
    // Called for its effect: the files must be in the list before the document joins them, and the
    // line below relies on the list being there.
    definitions(subfolder);
    addEntries(*this, definitionLists.find(subfolder)->second, document);
}

// Templates are searched first, so a template hides a scene of the same name.
const Data* ContentStore::findDescription(std::string_view name) {
    for (const char* subfolder : {"templates", "scenes"}) {
        const auto& all = definitions(subfolder);
        if (const auto found = all.find(name); found != all.end()) return &found->second;
    }
    return nullptr;
}

const std::string& ContentStore::sceneAt(int buildIndex) {
    for (const auto& [name, description] : definitions("scenes")) {
        // `find` comes first so that a scene without an index is passed over. If two share one,
        // the first in the order of the map is taken.
        if (description.find("index") && description["index"].integer() == buildIndex) return name;
    }
    throw ContentError(fmt::format("{}: no scene has the index {}", root.string(), buildIndex));
}

// Gives -1 both for an unknown scene and for one without an index.
int ContentStore::buildIndexOf(std::string_view scene) {
    const auto& all = definitions("scenes");
    const auto found = all.find(scene);
    return found == all.end() ? -1 : found->second.integerOr("index", -1);
}

const Plan& ContentStore::plan(std::string_view subfolder, std::string_view name) {
    const std::string key = fmt::format("{}/{}", subfolder, name);
    if (const auto known = plans.find(key); known != plans.end()) return *known->second;

    const auto& all = definitions(subfolder);
    const auto found = all.find(name);
    if (found == all.end()) throw ContentError(fmt::format("{}: there is no '{}'", (root / subfolder).string(), name));
    // Each plan lies behind a pointer of its own, so the reference given out holds while the map
    // grows. A plan made once is not made again when definitions are added.
    return *plans.emplace(key, std::make_unique<Plan>(makePlan(*this, name, found->second))).first->second;
}

// Every asset with the same kind and name shares one slot, so what the first to be followed loads
// serves them all. The slot starts empty and nothing here asks whether the asset exists;
// `Asset::named` does that beforehand. It points back to this store, which therefore has to stay
// where it is.
AssetSlot& ContentStore::assetSlot(std::string_view kind, std::string_view name) {
    auto& ofKind = assets[std::string(kind)];
    if (const auto known = ofKind.find(name); known != ofKind.end()) return known->second;
    return ofKind.emplace(name, AssetSlot{this, std::string(name), nullptr}).first->second;
}

}  // namespace korvane

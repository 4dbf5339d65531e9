#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/data.h"
#include "base/files.h"
#include "base/text.h"
#include "engine/content/schema.h"
#include "engine/scene/type_info.h"

namespace korvane {

struct Plan;

/// One named asset, loaded on first use.
struct AssetSlot {
    class ContentStore* content;
    std::string name;
    std::shared_ptr<const void> loaded;
};

/// The content folder, read on demand and kept. Its files are never written, but reading fills its caches, so only
/// the applications of one thread may share it.
class ContentStore {
public:
    template <class T>
    using Named = std::map<std::string, T, std::less<>>;

    ContentStore(Path folder, ComponentTypes types);
    ~ContentStore();

    const Path& folder() const { return root; }
    const ComponentTypes& componentTypes() const { return types; }

    const Data& settings() { return table("settings"); }
    /// tables/NAME.yaml.
    const Data& table(std::string_view name);
    const Data* findTable(std::string_view name);
    /// Reads every table against its schema, which each must have, looks up every template and sound that they name,
    /// and fails with all of their problems at once, a line for each, keeping nothing read from them. A table read
    /// before is checked then but for those names.
    void checkTables();
    /// The files with that extension (".svg") anywhere below `subfolder`, by their names without it.
    const Named<Path>& files(std::string_view subfolder, std::string_view extension);
    /// The top-level entries of all YAML files below `subfolder`.
    const Named<Data>& definitions(std::string_view subfolder);
    /// Adds the entries of `document` as if it were a file there.
    void addDefinitions(std::string_view subfolder, const Data& document);

    bool hasTemplate(std::string_view name) { return definitions("templates").contains(name); }
    bool hasScene(std::string_view name) { return definitions("scenes").contains(name); }
    /// A template or scene as written.
    const Data* findDescription(std::string_view name);
    const std::string& sceneAt(int buildIndex);
    /// The build index that the scene's description gives it, or -1.
    int buildIndexOf(std::string_view scene);
    const Plan& scenePlan(std::string_view name) { return plan("scenes", name); }
    const Plan& templatePlan(std::string_view name) { return plan("templates", name); }

    /// For `Asset`, which is the way to reach one.
    AssetSlot& assetSlot(std::string_view kind, std::string_view name);

private:
    /// Keeps the table, and adds its problems.
    const Data& readTable(const std::string& name, const Path& file, std::vector<std::string>& problems);
    const Plan& plan(std::string_view subfolder, std::string_view name);

    Path root;
    ComponentTypes types;
    TextMap<Data> tables;
    std::vector<ContentReference> references;  ///< Of the tables read, not yet looked up.
    TextMap<Named<Path>> fileLists;
    TextMap<Named<Data>> definitionLists;
    TextMap<std::unique_ptr<Plan>> plans;
    TextMap<TextMap<AssetSlot>> assets;
};

}  // namespace korvane

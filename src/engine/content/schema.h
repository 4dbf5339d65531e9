#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/data.h"

namespace korvane {

class ContentStore;

/// A name in a table of a template or sound, which can be looked up only once the tables are read: the content's
/// definitions repeat over tables.
struct ContentReference {
    std::string_view kind;
    Data name;
};

/// Every way in which `table`, tables/NAME.yaml, strays from `schema`, each problem starting with its file and line:
/// a key that the schema does not list or that it requires and the table leaves out, a value of the wrong type, or a
/// name of a model or of a row that the content does not have. Adds its templates and sounds to `references`.
/// docs/content.md describes the schema.
std::vector<std::string> checkTable(ContentStore& content, std::string_view name, const Data& table, const Data& schema,
                                    std::vector<ContentReference>& references);

/// A problem for each of `references` that names nothing.
std::vector<std::string> checkReferences(ContentStore& content, std::span<const ContentReference> references);

}  // namespace korvane

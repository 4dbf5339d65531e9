#pragma once

#include "base/data.h"

namespace korvane {

/// Fails on the first row of the map `table` with a column that `schema` does not list, without one that it requires,
/// or with a key that it does not allow in one of its maps. docs/content.md describes the schema.
void checkRows(const Data& table, const Data& schema);

}  // namespace korvane

#pragma once

#include <string>
#include <vector>

#include "engine/scene/service.h"
#include "rules/catalogue.h"

namespace korvane {

class Application;

/// The card catalogue and the field-name table, read once for all scenes.
class GameTables final : public Service {
public:
    explicit GameTables(Application& app);

    const rules::Catalogue catalogue;
    /// Indexed by `rules::field`.
    const std::vector<std::string> strings;
};

}  // namespace korvane

/*
 * Reads both content tables into the catalogue and derives the strings from it, so catalogue must
 * stay declared before strings.
 */
#include "account/game_tables.h"

#include "engine/content/content_store.h"
#include "engine/scene/application.h"
#include "rules/field_names.h"

namespace korvane {

GameTables::GameTables(Application& app)
    : catalogue(app.content().table("cards"), app.content().table("decks")),
      strings(rules::buildFieldNames(catalogue, app.content().settings())) {}

}  // namespace korvane

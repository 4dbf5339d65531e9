/*
 * Fills the table of chest contents for one arena. A chosen level is kept in `arlevel`, and fill()
 * draws it at once or, if the component is not running yet, when it is enabled.
 */
#include "collection/screens/arena_table.h"

#include "account/account.h"
#include "account/language.h"
#include "collection/battle_page.h"
#include "collection/chests/chest_texts.h"
#include "engine/render/flat/sprite.h"
#include "engine/scene/description.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "rules/trophies.h"

namespace korvane {
namespace {

// Climbs band by band: if a band's highest count were 399, the next try would be 400. The loop
// ends only for an arena that some count reaches, which is why fill() checks the level first.
int fewestTrophiesFor(int arena) {
    int trophies = 0;
    while (rules::arenaFor(trophies) < arena) trophies = rules::trophyBandFor(trophies).highest + 1;
    return trophies;
}

}  // namespace

void arenaProfiles::describe(Description<arenaProfiles>& type) {
    type.field("arenaLevel", &arenaProfiles::arenaLevel).required();
    type.field("trophyBand", &arenaProfiles::trophyBand).required();
    type.field("picture", &arenaProfiles::picture).required();
    type.field("cards", &arenaProfiles::cards).required();
    type.field("coins", &arenaProfiles::coins).required();
    type.field("marks", &arenaProfiles::marks).required();
    type.method("getLevel", &arenaProfiles::getLevel);
}

void arenaProfiles::getLevel(int level) {
    // The level is stored even when it is no arena's; fill() then returns before touching a label.
    arlevel = level;
    if (running()) fill();
}

void arenaProfiles::fill() const {
    if (arlevel < 1 || arlevel > rules::arenaCount) return;

    arenaLevel->setText(fmt::format("{} {}", inLanguage(app(), "Arena Level", "Nivel de Arena"), arlevel));
    trophyBand->setText(fmt::format("{}+", fewestTrophiesFor(arlevel)));
    // Arenas count from 1, their pictures and marks from 0.
    picture->setSprite(BattlePage::of(scene()).arenas.at(arlevel - 1));
    for (int arena = 1; arena <= std::ssize(marks); ++arena) marks[arena - 1]->setShown(arena == arlevel);
    // The index is cast to the kind of chest, so both label arrays must follow the order of that
    // enumeration.
    for (std::size_t kind = 0; kind < cards.size(); ++kind) {
        const rules::ChestYield yield = rules::chestYield(static_cast<rules::ChestKind>(kind), arlevel);
        cards[kind]->setText(cardYieldText(yield));
        coins[kind]->setText(coinYieldText(yield));
    }
}

}  // namespace korvane

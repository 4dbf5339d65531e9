/*
 * Writes the player's own profile into its labels whenever the component is enabled. Most figures
 * come from the account and its player record, the trophies from the kept state, and the tower
 * figures from the TowerPanel, which works them out from the level.
 */
#include "collection/screens/profile.h"

#include "account/account.h"
#include "account/kept_state.h"
#include "account/language.h"
#include "engine/scene/description.h"
#include "engine/ui/label.h"
#include "rules/progression.h"

namespace korvane {

void playerProfile::describe(Description<playerProfile>& type) {
    type.field("player_Name", &playerProfile::player_Name).required();
    type.field("clanTag", &playerProfile::clanTag).required();
    type.field("fav_Card", &playerProfile::fav_Card).required();
    type.field("trophies_Text", &playerProfile::trophies_Text).required();
    type.field("highesttrophies_Text", &playerProfile::highesttrophies_Text).required();
    type.field("wins_Text", &playerProfile::wins_Text).required();
    type.field("experience_Text", &playerProfile::experience_Text).required();
    type.field("cardsfound_Text", &playerProfile::cardsfound_Text).required();
    type.field("towerLevels", &playerProfile::towerLevels).required();
    type.field("towerLevels2", &playerProfile::towerLevels2).required();
    type.topic(&playerProfile::towers);
}

void playerProfile::onEnable() {
    const Account& gm = Account::of(scene());
    const rules::PlayerRecord& record = gm.playerEntries;
    // A favourite that the catalogue does not know has no card name to translate, so the record's
    // own text is shown instead.
    const bool hasFavourite = gm.catalogue().indexOf(record.favouriteCard).has_value();

    player_Name->setText(record.name);
    clanTag->setText(record.clanTag);
    fav_Card->setText(hasFavourite ? tableText(app(), record.favouriteCard + "Name") : record.favouriteCard);
    // The current trophies are not taken from the record, which supplies only the highest count
    // here.
    trophies_Text->setText(std::to_string(KeptState::Instance(app()).tp));
    highesttrophies_Text->setText(std::to_string(record.highestTrophies));
    wins_Text->setText(std::to_string(record.wins));
    // With 30 points at a level that takes 50 to leave, this reads "30/50".
    experience_Text->setText(fmt::format("{}/{}", gm.experience, rules::experienceToLeave(gm.playerLevel)));
    cardsfound_Text->setText(std::to_string(gm.distinctCards()));
    showTowers(gm.playerLevel);
}

void playerProfile::showTowers(int playerLevel) const {
    const std::string heading = fmt::format("{} {}", inLanguage(app(), "Tower Levels", "Nivel de Torres"), playerLevel);
    towerLevels->setText(heading);
    towerLevels2->setText(heading);
    // The level is always known here, so the panel shows figures and no dashes.
    towers.show(playerLevel);
}

}  // namespace korvane

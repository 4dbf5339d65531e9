// The controller's view of the card catalogue and the progression tables.
#include "account/account.h"
#include "account/game_tables.h"
#include "account/kept_state.h"
#include "engine/ui/label.h"
#include "rules/progression.h"

namespace korvane {
namespace {

// A rarity word that cannot be parsed gives a default Upgrade instead of an error. cardMax,
// getprice and getExperience all come through here, so they treat such a word alike.
rules::Upgrade upgradeFrom(int level, std::string_view rarityWord) {
    const auto rarity = rules::parseRarity(rarityWord);
    return rarity ? rules::upgradeFrom(level, *rarity) : rules::Upgrade{};
}

}  // namespace

const rules::Catalogue& Account::catalogue() const {
    return service<GameTables>().catalogue;
}

// An unknown name gives the same answer as the first card, so a caller that must tell the two
// apart has to ask the catalogue itself.
int Account::getCardIndex(std::string_view cardName) const {
    return catalogue().indexOf(cardName).value_or(0);
}

// Looks the name up directly and not through getCardIndex, which would turn an unknown name into
// card 0 and return that card's level.
int Account::getCardLevel(std::string_view cardName) const {
    const auto index = catalogue().indexOf(cardName);
    return index ? cardsLevel[*index] : 0;
}

std::string Account::getCardRarity(std::string_view cardName) const {
    return std::string(rules::rarityWord(catalogue().rarityOf(cardName)));
}

int Account::cardMax(int clevel, std::string_view rarity) {
    return upgradeFrom(clevel, rarity).copies;
}

float Account::getmaxCard(int cardlvl, std::string_view rarity) {
    return static_cast<float>(cardMax(cardlvl, rarity));
}

int Account::getprice(int clevel, std::string_view rarity) {
    return upgradeFrom(clevel, rarity).coins;
}

int Account::getExperience(int clevel, std::string_view rarity) {
    return upgradeFrom(clevel, rarity).experience;
}

// Reads the levels in KeptState because the controller is made anew with each scene and its own
// cardsLevel is filled only in the menu. An unknown name reads the level of card 0.
int Account::levelInBattle(std::string_view cardName) const {
    return KeptState::Instance(app()).cardsLevel.at(getCardIndex(cardName));
}

// The argument order changes on the way: hpBase comes last here but first in scaledByLevel.
// getDpsMax and getTimeMax swap theirs in the same way.
int Account::getHpMax(std::string_view cardName, int baseValueHP, int hpBase) const {
    return rules::scaledByLevel(hpBase, baseValueHP, levelInBattle(cardName));
}

int Account::getDpsMax(std::string_view cardName, int baseValueDM, int dmBase) const {
    return rules::scaledByLevel(dmBase, baseValueDM, levelInBattle(cardName));
}

float Account::getTimeMax(std::string_view cardName, float baseValueTM, float timeBase) const {
    return rules::durationAtLevel(timeBase, baseValueTM, levelInBattle(cardName));
}

// An unknown tower or stat gives 0. Both "hp" and "mhp" return the full hit points for the
// player's level, as no damage taken is known here.
float Account::getTowershp(std::string_view towerName, std::string_view stat, int playerLVL) {
    const auto kind = rules::towerKindOf(towerName);
    if (!kind) return 0;
    const rules::TowerStrength strength = rules::towerStrength(*kind, playerLVL);
    if (stat == "hp" || stat == "mhp") return static_cast<float>(strength.hitPoints);
    return stat == "dmg" ? static_cast<float>(strength.damage) : 0;
}

// Climbs one level at a time. From level 3 with experience worth level 5, processLevel runs for 4
// and then for 5, each with its own display and save. A level above what the experience is worth
// is left alone.
void Account::upgradeLevel() {
    while (playerLevel < rules::playerLevelFor(experience)) processLevel();
}

void Account::processLevel() {
    // The level is raised first, in the controller and in KeptState together, so that the label,
    // the level-up display and the save all come after the change. The raise is also what ends the
    // loop in upgradeLevel.
    KeptState::Instance(app()).playerLevel = ++playerLevel;
    menu.playerLevelTxt->setText(std::to_string(playerLevel));
    showLevelUp();
    updateDB();
}

}  // namespace korvane

// Every change is made to the controller's fields first, and then written to the backend as absolute values. The saves
// of one frame travel together, as one step of the save queue.
#include <algorithm>

#include "account/backend_form.h"
#include "account/game_manager.h"
#include "account/global_control.h"
#include "account/preference_keys.h"
#include "account/save_queue.h"
#include "account/scenes.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "platform/games/games_service.h"
#include "platform/preferences.h"
#include "rules/words.h"

namespace korvane {
namespace {

namespace field = rules::field;

/// How many different cards earn which achievement.
constexpr std::pair<int, int> collectorAchievements[] = {{20, field::twentyCardsAchievement},
                                                         {40, field::fortyCardsAchievement}};

}  // namespace

bool GameManager::maySave() const {
    return scene().buildIndex() == scenes::menuIndex ? recordApplied : GlobalControl::Instance(app()).loggedIn;
}

void GameManager::showBalances() {
    if (menu.coinTxt) menu.coinTxt->setText(std::to_string(Coins));
    if (menu.gemTxt) menu.gemTxt->setText(std::to_string(Gems));
}

int GameManager::distinctCards() const {
    return static_cast<int>(std::ranges::count_if(cardsQty, [](int count) { return count > 0; }));
}

void GameManager::updateDB() {
    if (!maySave()) return;
    tempName = service<Preferences>().text(preference::playerName);
    if (menu.gemTxt) service<LocalBalances>().setInteger(LocalBalances::gems, Gems);
    showBalances();
    updatingDB();
}

void GameManager::updatingDB() {
    const GlobalControl& state = GlobalControl::Instance(app());
    keepSave(addresses.uUpdateDB,
             BackendForm(app(), hash, tempName)
                 .add(field::trophies, state.tp)
                 .add(field::crowns, state.crowns)
                 .add(field::coins, Coins)
                 .add(field::playerLevel, playerLevel)
                 .add(field::gems, service<LocalBalances>().integer(LocalBalances::gems))
                 .add(std::string(rules::word::wins), state.wins)
                 .add(std::string(rules::word::loginToken), service<Preferences>().secret(preference::loginToken)));
    isBuying = false;
}

void GameManager::keepSave(const std::string& address, const BackendForm& form) {
    service<SaveQueue>().add(addresses.uSaveStep, address, form.fields());
}

void GameManager::updateQty() {
    if (!recordApplied) return;
    const GlobalControl& state = GlobalControl::Instance(app());

    BackendForm form(app(), hash, tempName);
    for (int card = 0; card < rules::cardCount; ++card) form.add(field::cardKey(card), cardsQty[card]);
    for (int card = 0; card < rules::cardCount; ++card) form.add(field::cardLevel(card), cardsLevel[card]);
    for (int card = 0; card < rules::cardCount; ++card) {
        const auto found = field::cardFound(card);
        if (found) form.add(*found, service<Preferences>().integer(catalogue()[card].key));
    }
    form.add(field::distinctCards, distinctCards())
        .addTruth(field::freeChestTaken, gotfreechest)
        .add(field::gems, Gems)
        .add(field::coins, Coins)
        .add(field::crowns, crownsTowardChest())
        .add(field::experience, experience)
        .add(field::trophies, state.tp);
    keepSave(addresses.uUpdateCardsQty, form);

    awardCollection();
    updateDB();
}

void GameManager::awardCollection() {
    for (const auto& [cards, achievement] : collectorAchievements) {
        if (distinctCards() >= cards) setMyAC(strings(achievement), achievementGems, achievementExperience);
    }
}

void GameManager::updateTP() {
    if (!maySave()) return;
    tempName = service<Preferences>().text(preference::playerName);
    updatingTP();
}

void GameManager::updatingTP() {
    const GlobalControl& state = GlobalControl::Instance(app());
    auto& games = service<GamesService>();
    if (games.signedIn()) {
        games.reportScore(strings(field::trophyLeaderboard), state.tp, [log = log()](const auto&) { log.info("R"); });
    }
    keepSave(addresses.uUpdateTP, BackendForm(app(), hash, tempName)
                                      .add(field::trophies, state.tp)
                                      .add(field::crowns, state.crowns)
                                      .add(std::string(rules::word::wins), state.wins));
}

Routine GameManager::updateTPEN(std::string tempName, int tp) {
    const Request request = BackendForm(app(), hash, tempName).add(field::trophies, tp).post(addresses.uUpdateTPEN);
    co_await request;
}

}  // namespace korvane

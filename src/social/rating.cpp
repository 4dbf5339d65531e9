#include "social/rating.h"

#include "account/game_manager.h"
#include "account/preference_keys.h"
#include "engine/scene/description.h"
#include "platform/device.h"
#include "platform/dialogs.h"
#include "platform/http/http.h"
#include "platform/preferences.h"
#include "social/store.h"

namespace korvane {
namespace {

constexpr int firstPrompt = 5;
constexpr int firstDoublePrompt = 51;

}  // namespace

void RateMe::describe(Description<RateMe>& type) {
    type.field("gm", &RateMe::gm).required();
}

bool RateMe::wanted() const {
    return service<Preferences>().integer(preference::neverRate) == 0;
}

void RateMe::onCreate() {
    launchCount = service<Preferences>().integer(preference::timesLaunched) + (wanted() ? 1 : 0);
    service<Preferences>().setInteger(preference::timesLaunched, launchCount);
}

void RateMe::onStart() {
    if (wanted() && launchCount >= firstPrompt) gm->rateManager();
    if (wanted() && launchCount >= firstDoublePrompt) gm->rateManager();
    removeComponent();
}

void GameManager::rateManager() {
    const auto later = whileAlive([this] { OnLaterRate(); });
    service<Dialogs>().show(
        {"Rate Us",
         "Thank you for playing! We could use your good rating to fuel the further developing of the game!",
         {{"Rate", whileAlive([this] { OnRateMe(); })}, {"Later", later}, {"Never", whileAlive([this] { OnNeverRate(); })}},
         later});
}

void GameManager::OnRateMe() {
    service<Device>().openAddress(service<Http>().urlOf(storeDetails(app().content().settings())));
}

void GameManager::OnLaterRate() {
    service<Preferences>().setInteger(preference::timesLaunched, 0);
}

void GameManager::OnNeverRate() {
    service<Preferences>().setInteger(preference::neverRate, 1);
}

}  // namespace korvane

#include "social/rating.h"

#include "account/game_manager.h"
#include "account/language.h"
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
    service<Dialogs>().show({
        .title = inLanguage(app(), "Rate Us", "Valóranos"),
        .text = inLanguage(
            app(), "Thank you for playing! We could use your good rating to fuel the further developing of the game!",
            "¡Gracias por jugar! Una buena valoración nos ayuda a seguir mejorando el juego."),
        .buttons = {{inLanguage(app(), "Rate", "Valorar"), whileAlive([this] { OnRateMe(); })},
                    {inLanguage(app(), "Later", "Más tarde"), later},
                    {inLanguage(app(), "Never", "Nunca"), whileAlive([this] { OnNeverRate(); })}},
        .onDismiss = later,
    });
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

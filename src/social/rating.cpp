/*
 * Counts launches and asks the player for a rating once there are enough. `RateMe` counts in
 * `onCreate`, asks through `RatingPrompt` in `onStart` and then removes itself. The two share only
 * the preferences: the answers change the launch count or the refusal, which `RateMe` reads at the
 * next launch.
 */
#include "social/rating.h"

#include "account/account.h"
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

// Counted in launches: the fifth is the first to ask, and from launch 51 on the question is put
// twice.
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
    // After a refusal the count stands still, and the same number is written back.
    launchCount = service<Preferences>().integer(preference::timesLaunched) + (wanted() ? 1 : 0);
    service<Preferences>().setInteger(preference::timesLaunched, launchCount);
}

void RateMe::onStart() {
    if (wanted() && launchCount >= firstPrompt) gm->topic<RatingPrompt>().rateManager();
    // `wanted` is read afresh, so a refusal already stored by then stops the second question.
    if (wanted() && launchCount >= firstDoublePrompt) gm->topic<RatingPrompt>().rateManager();
    removeComponent();
}

RatingPrompt::RatingPrompt(Account& controller) : controller(controller) {
    controller.hold(*this);
}

void RatingPrompt::rateManager() {
    // Closing the dialog without a choice counts as "Later", so both share one callback.
    const auto later = controller.whileAlive([this] { OnLaterRate(); });
    controller.service<Dialogs>().show({
        .title = inLanguage(controller.app(), "Rate Us", "Valóranos"),
        .text = inLanguage(
            controller.app(),
            "Thank you for playing! We could use your good rating to fuel the further developing of the game!",
            "¡Gracias por jugar! Una buena valoración nos ayuda a seguir mejorando el juego."),
        .buttons = {{inLanguage(controller.app(), "Rate", "Valorar"), controller.whileAlive([this] { OnRateMe(); })},
                    {inLanguage(controller.app(), "Later", "Más tarde"), later},
                    {inLanguage(controller.app(), "Never", "Nunca"), controller.whileAlive([this] { OnNeverRate(); })}},
        .onDismiss = later,
    });
}

// Neither preference changes here, so the count goes on and the next launch asks again.
void RatingPrompt::OnRateMe() {
    controller.service<Device>().openAddress(
        controller.service<Http>().urlOf(storeDetails(controller.app().content().settings())));
}

void RatingPrompt::OnLaterRate() {
    // From 0 the count needs five more launches to reach `firstPrompt` again.
    controller.service<Preferences>().setInteger(preference::timesLaunched, 0);
}

void RatingPrompt::OnNeverRate() {
    controller.service<Preferences>().setInteger(preference::neverRate, 1);
}

}  // namespace korvane

/*
 * Pays coins or a gem for a watched advertisement. The button stays off until ShowAdWhenReady sees
 * an advertisement ready; getRewards shows it, HandleShowResult takes the result, and a finished
 * one leads to pay and to a new wait.
 */
#include "social/video_ads.h"

#include "account/account.h"
#include "engine/audio/audio.h"
#include "engine/scene/description.h"
#include "engine/ui/button.h"
#include "engine/ui/picture.h"

namespace korvane {
namespace {

constexpr auto placement = AdNetwork::rewardedPlacement;
constexpr int mostCoins = 49;

}  // namespace

void videoAds::describe(Description<videoAds>& type) {
    type.field("button", &videoAds::button).required();
    type.field("gm", &videoAds::gm).required();
    type.field("gameID", &videoAds::gameID).required();
    type.method("getRewards", &videoAds::getRewards);
}

void videoAds::onCreate() {
    service<AdNetwork>().initialise(gameID, false);
    start(ShowAdWhenReady());
}

Routine videoAds::ShowAdWhenReady() {
    // Turned off before the wait, which looks once a frame and ends at once if an advertisement is
    // ready.
    button->interactable = false;
    while (!service<AdNetwork>().isReady(placement)) co_await nextFrame;
    for (const auto& picture : button->object().getAllInChildren<Picture>()) picture->color = Color();
    button->interactable = true;
}

void videoAds::getRewards() {
    auto& ads = service<AdNetwork>();
    if (!ads.isReady(placement)) return;
    // Stays set while the advertisement is shown; HandleShowResult clears it for every result,
    // finished or not.
    gm->isBuying = true;
    gm->wasKB = true;
    ads.show(placement, whileAlive([this](AdResult result) { HandleShowResult(result); }));
    button->interactable = false;
}

void videoAds::HandleShowResult(AdResult result) {
    if (result == AdResult::Finished) {
        pay();
        start(ShowAdWhenReady());
    }
    gm->isBuying = false;
}

void videoAds::pay() {
    if (object().name() == "coinButton") {
        gm->Coins += rng().whole(1, mostCoins);
    } else if (object().name() == "gemButton") {
        ++gm->Gems;
    } else {
        // Any other name earns nothing, so there is nothing to save and no sound.
        return;
    }
    gm->updateDB();
    if (const auto speaker = get<Speaker>()) speaker->play();
}

}  // namespace korvane

#pragma once

#include <string>

#include "engine/scene/component.h"
#include "platform/ads/ad_network.h"

namespace korvane {

class Button;
class Account;

/// A button that pays for an advertisement watched to its end: coins if its object is named "coinButton", and a gem if
/// "gemButton". One that was skipped stays off until the scene is loaded again.
class videoAds final : public Component {
public:
    static void describe(Description<videoAds>& type);

private:
    void onCreate() override;
    Routine ShowAdWhenReady();
    void getRewards();
    void HandleShowResult(AdResult result);
    void pay();

    Ref<Button> button;
    Ref<Account> gm;
    std::string gameID;
};

}  // namespace korvane

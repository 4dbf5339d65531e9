#pragma once

#include "engine/scene/component.h"

namespace korvane {

class Account;

/// The controller's prompt to rate the game, and what each of its answers does. It lives as long as its controller.
class RatingPrompt final {
public:
    explicit RatingPrompt(Account& controller);

    void rateManager();
    void OnRateMe();
    void OnLaterRate();
    void OnNeverRate();

private:
    Account& controller;
};

/// Counts the loads of its scene, and from the fifth on asks for a rating.
class RateMe final : public Component {
public:
    static void describe(Description<RateMe>& type);

private:
    void onCreate() override;
    void onStart() override;
    bool wanted() const;

    Ref<Account> gm;
    int launchCount = 0;
};

}  // namespace korvane

#pragma once

#include <array>

#include "account/account.h"
#include "engine/scene/component.h"

namespace korvane {

class CountDown;
class cardAmount;

/// The controller's shop page: the three offers and the time to the next ones. It lives as long as its controller.
class ShopPage final {
public:
    static void describe(Description<ShopPage>& type);
    static ShopPage& of(const Scene& scene) { return Account::of(scene).topic<ShopPage>(); }

    explicit ShopPage(Account& controller) : controller(controller) { controller.hold(*this); }

    /// A step of the login.
    void showShop();

    std::array<Ref<cardAmount>, 3> shopCards;  ///< Each on a child of its offer.
    Ref<CountDown> nextCardsIn;

private:
    Account& controller;
};

}  // namespace korvane

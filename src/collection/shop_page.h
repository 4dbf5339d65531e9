#pragma once

#include <array>

#include "engine/scene/component.h"

namespace korvane {

class CountDown;
class GameManager;
class cardAmount;

/// The controller's shop page: the three offers and the time to the next ones. It lives as long as its controller.
class ShopPage final {
public:
    explicit ShopPage(GameManager& controller) : controller(controller) {}

    /// A step of the login.
    void showShop();

    std::array<Ref<cardAmount>, 3> shopCards;  ///< Each on a child of its offer.
    Ref<CountDown> nextCardsIn;

private:
    GameManager& controller;
};

}  // namespace korvane

#pragma once

#include <array>
#include <string>

#include "account/account.h"
#include "engine/scene/component.h"

namespace korvane {

class chestController;
class crownChest;
class spawnChest;

/// The controller's chests: the four slots of the battle page, the crown chest and the free chest, and the save of
/// the slots. It lives as long as its controller.
class Chests final {
public:
    static void describe(Description<Chests>& type);
    static Chests& of(const Scene& scene) { return Account::of(scene).topic<Chests>(); }

    explicit Chests(Account& controller) : controller(controller) { controller.hold(*this); }

    /// A step of the login.
    void showChests();
    Ref<chestController> findEmpty();
    /// The slot save, once the login has been applied.
    void upChest(const std::string& Chest);
    int crownsTowardChest() const;

    std::array<Ref<chestController>, 4> slots;
    int chestUnlocking = 0;  ///< 1 while the slot named `chestBeingUnlocked` unlocks.
    std::string chestBeingUnlocked;
    float chestUnlockTimer = 0;  ///< The seconds that it had left at the login.
    Ref<crownChest> CrownChest;
    Ref<spawnChest> freeChest;

private:
    void updateChests(const std::string& typeOfChest);

    Account& controller;
};

}  // namespace korvane

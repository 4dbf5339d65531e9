#pragma once

#include <gmock/gmock.h>

#include "platform/preferences.h"
#include "support/players.h"

namespace korvane {

/// A player at the menu, with a look at what the backend keeps of her.
class MenuPlayer : public testing::Test {
public:
    server::Account stored() { return harness.server().account("Alice").value(); }
    int indexOf(std::string_view card) const { return managerOf(*player).getCardIndex(card); }

    /// Leaves time for pages and lists to come to rest.
    void tap(std::initializer_list<std::string_view> names) {
        for (const std::string_view name : names) {
            player->tap(name);
            harness.wait(1);
        }
    }
    /// Quits and starts the game anew.
    void restart() {
        harness.quit();
        player = &untilLoggedIn(harness.player("Alice"));
    }

    Harness harness;
    Player* player = &signUp(harness, "Alice");
};

}  // namespace korvane

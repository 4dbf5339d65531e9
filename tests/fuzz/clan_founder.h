#pragma once

#include "support/players.h"

namespace korvane::fuzz {

/// Leaves the player at the page of their new clan "Owls".
inline void foundClan(Player& player) {
    player.expectError("tcp_connect_to_server");  // No chat server runs.
    changeAccount(player, [](server::Account& account) { account.coins = 1000; });
    player.harness.script(R"(tap nav_clan
                             wait 0.8
                             tap btn_new_clan
                             type clanFormName Owls
                             type clanFormSlogan Hoot
                             tap Create
                             wait 0.6)");
}

}  // namespace korvane::fuzz

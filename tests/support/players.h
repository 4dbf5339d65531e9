#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "account/preference_keys.h"
#include "account/scenes.h"
#include "app/drive/harness.h"
#include "control/game_manager.h"
#include "control/global_control.h"
#include "platform/http/http.h"
#include "platform/preferences.h"

namespace korvane {

inline GameManager& managerOf(const Player& player) {
    return GameManager::of(player.scene());
}

inline GlobalControl& stateOf(const Player& player) {
    return GlobalControl::Instance(player.app());
}

/// Runs until the menu has applied its record, and the deck and chests that follow have arrived.
inline Player& untilLoggedIn(Player& player) {
    const auto loggedIn = [&] {
        return player.scene().name() == scenes::menu && !player.scene().loading() && managerOf(player).recordApplied;
    };
    player.harness.until(loggedIn, "the login", 10);
    player.harness.wait(0.2);
    return player;
}

/// A new player of that name, on a profile of that name, at the menu. They are never asked for a rating.
inline Player& signUp(Harness& harness, const std::string& name) {
    Player& player = harness.player(name);
    player.service<Preferences>().setInteger(preference::neverRate, 1);
    player.untilShown("nameInput");
    player.type("nameInput", name);
    player.tap("btn_signup");
    return untilLoggedIn(player);
}

/// Restarts the game and logs in again, to see what the backend has kept.
inline Player& logInAgain(Player& player) {
    player.scene().load(scenes::boot);
    return untilLoggedIn(player);
}

/// Changes what the backend keeps of the player, and logs in to it.
inline Player& changeAccount(Player& player, const std::function<void(server::Account&)>& change) {
    const auto changed = player.harness.server().changeAccount(managerOf(player).tempName, change);
    if (!changed) throw DriveError(changed.error());
    return logInAgain(player);
}

/// A first clan and a high arena are achievements, whose experience may bring a new level and its screen.
inline Player& closeLevelUp(Player& player) {
    player.harness.wait(0.5);
    if (player.shown("canvasLevelUp")) player.tap("btn_level_up_close");
    return player;
}

/// The forms that a player posts for as long as this lives.
class PostedForms {
public:
    /// The forms that a step of saves carries count as posted to their own addresses.
    explicit PostedForms(const Player& player) : http(player.service<Http>()) {
        http.onPost = [this](const std::string& address, const Form& form) {
            posted.emplace_back(address, form);
            const auto field = [&](const std::string& name) {
                const auto found = std::ranges::find(form, name, &Form::value_type::first);
                return found == form.end() ? std::nullopt : std::optional(found->second);
            };
            for (int part = 0; field("to" + std::to_string(part)); ++part) {
                const auto carried = wire::decodeForm(*field("form" + std::to_string(part)));
                if (carried) posted.emplace_back(*field("to" + std::to_string(part)), *carried);
            }
        };
    }
    ~PostedForms() { http.onPost = {}; }

    std::vector<Form> to(std::string_view address) const {
        std::vector<Form> forms;
        for (const auto& [sentTo, form] : posted) {
            if (sentTo == address) forms.push_back(form);
        }
        return forms;
    }

private:
    Http& http;
    std::vector<std::pair<std::string, Form>> posted;
};

}  // namespace korvane

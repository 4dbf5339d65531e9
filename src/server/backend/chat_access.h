#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/wire/chat_notices.h"
#include "rules/catalogue.h"
#include "server/backend/account.h"
#include "server/store/database.h"

namespace korvane::server {

/// The accounts as the clan chat sees them: who may speak under a name, in which clan, and which donations count.
/// Any thread may call it.
class ChatAccess {
public:
    /// `key` makes the chat secrets; with another key every secret changes.
    ChatAccess(Database& database, const rules::Catalogue& cards, std::string key);

    /// It changes with each login, so only the device that logged in last can chat.
    std::string secretOf(const Account& account) const;

    std::optional<std::string> admit(std::string_view nick, std::string_view secret) const;
    std::string clanOf(std::string_view player) const;
    using Outcome = wire::chat::DonationNotice::Outcome;
    /// Counts a copy from `donor` to `requester` if they share a clan and it is for the requester's open request,
    /// as long as that has not had all it asked for, and takes the copies that it costs from the donor's saved cards.
    /// The count is kept with the request, so a restart forgets none.
    Outcome donate(std::string_view donor, std::string_view requester, std::string_view card);

    // What the backend tells the chat.

    void left(const Account& player, std::string_view clan);
    /// Hears of every member who leaves a clan from now on.
    void onLeave(std::function<void(std::string_view player, std::string_view clan)> listener);
    /// A login makes a new secret, and ends the chat of the player's devices under the old one.
    void loggedIn(const Account& player);
    void onLogin(std::function<void(std::string_view player)> listener);

private:
    Database& database;
    const rules::Catalogue& cards;
    const std::string key;

    std::mutex mutex;
    std::function<void(std::string_view, std::string_view)> leaveListener;
    std::function<void(std::string_view)> loginListener;
};

}  // namespace korvane::server

#pragma once

#include <optional>
#include <string>
#include <string_view>

/// What the chat port itself says to a player. A player's own lines come from "nick!user@host", so no player can
/// speak as the port.
namespace korvane::wire::chat {

/// The sender of the port's own lines.
constexpr std::string_view serverName = "chat.korvane";
/// A whisper of this and a card key to a requester donates that card.
constexpr std::string_view donationStart = "donate,";

/// The port's answer to a donor's whisper "donate,CARD" to a requester, as a NOTICE to the donor. Only a given one
/// has reached the requester; the donor pays for that one alone.
struct DonationNotice {
    enum class Outcome {
        given,
        away,    ///< The requester is not in the chat, so the whisper would reach nobody.
        closed,  ///< The requester has no open request for the card, or it has had all it asked for.
        unheld,  ///< The donor's saved cards do not hold the copies that a donation gives up.
        busy,    ///< The accounts could not be asked just now.
    };

    std::string card;
    std::string requester;
    Outcome outcome = Outcome::given;

    bool operator==(const DonationNotice&) const = default;
};

/// "donated,CARD,REQUESTER" or "undonated,CARD,REQUESTER,away|closed|unheld|busy".
std::string noticeText(const DonationNotice& notice);
std::optional<DonationNotice> parseDonationNotice(std::string_view text);

}  // namespace korvane::wire::chat

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/log.h"
#include "platform/wire/chat_notices.h"

namespace korvane::server {

/// The chat port that players reach. It lets a connection in only under the name whose chat secret it presents,
/// lets it into no channel but its own clan's, and relays everything else to the IRC server behind it, which only
/// the gates know the password of. The IRC servers of several game servers may link into one network, so each check
/// holds there too: a donation is counted by the gate of the requester whom it reaches, which then tells the donor,
/// wherever that one is, what became of it. The gate holds each player to a pace of lines, and the connections to a
/// number that leaves the process descriptors for its other ports. A failure of the accounts refuses the one line
/// that needed them.
class ChatGate final {
public:
    /// What the gate asks of the accounts. They may be called from the gate's thread at any time.
    struct Accounts {
        /// The player's name as it is spelt, if `secret` is the chat secret of the player named `nick`.
        std::function<std::optional<std::string>(std::string_view nick, std::string_view secret)> admit;
        /// The name of the player's clan; "" for none.
        std::function<std::string(std::string_view player)> clanOf;
        /// What becomes of a whisper "donate,CARD" from `donor` to `requester`; counting it is up to this.
        std::function<wire::chat::DonationNotice::Outcome(std::string_view donor, std::string_view requester,
                                                          std::string_view card)>
            donate;
        /// The player's name is held in the chat by another connection, maybe on another server: its gate should
        /// `recheck` it.
        std::function<void(std::string_view player)> heldElsewhere;
    };

    struct Options {
        std::string listen;
        std::uint16_t port = 0;  ///< 0 takes a free one.
        std::uint16_t serverPort = 0;
        std::string serverPassword;
        /// For everyone together; 0 takes the share of the process's descriptors that is the chat's.
        std::size_t mostConnections = 0;
    };

    /// Throws `std::runtime_error` if it cannot listen.
    ChatGate(Options options, Accounts accounts, Log log);
    ~ChatGate();

    std::uint16_t port() const;
    /// Ends the player's sessions here that another login has made stale, and takes those whose clan the player has
    /// left out of its channels. Any thread may call this.
    void recheck(std::string_view player);

private:
    struct State;
    std::unique_ptr<State> state;
};

}  // namespace korvane::server

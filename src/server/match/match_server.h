#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>

#include "base/files.h"
#include "base/log.h"
#include "platform/tcp/tcp.h"
#include "server/allowance.h"
#include "server/limits.h"
#include "server/match/match_accounts.h"

namespace korvane::wire {
struct TellPlayerPacket;
}

namespace korvane::server {

/// Answers the prototype match client: accounts, pairing, the test message and a rage value that rises in a match.
class MatchServer final {
public:
    /// Port 0 takes a free one. Throws `std::runtime_error` if it cannot listen.
    MatchServer(const std::string& listen, std::uint16_t port, MatchAccounts::Store accounts, Log log);
    /// With the accounts in a file of `folder`.
    MatchServer(const std::string& listen, std::uint16_t port, const Path& folder, Log log)
        : MatchServer(listen, port, MatchAccounts::fileAt(folder / "match-accounts"), std::move(log)) {}

    std::uint16_t port() const { return tcp.port(); }

private:
    using PeerId = TcpServer::PeerId;

    struct Session {
        std::string name;  ///< Empty until the peer has logged in.
        std::optional<PeerId> opponent;
        int match = 0;                   ///< The number of the match being played; 0 outside one.
        std::deque<std::string> outbox;  ///< The first packet has been sent; the others wait for their turn.
    };

    void receive(PeerId peer, std::string_view block);
    void dispatch(PeerId peer, std::string_view block);
    void admit(PeerId peer, const std::string& name, const Result<>& allowed, bool isNew);
    void search(PeerId peer);
    void withdraw(PeerId peer);
    void passOn(PeerId peer, const wire::TellPlayerPacket& packet);
    void raiseRage(PeerId peer, int match, int rage);

    void tell(PeerId peer, std::string message);
    void send(PeerId peer, std::string packet);
    void sendFirstOfOutbox(PeerId peer);

    Log log;
    QuietLog quiet;  ///< For what any peer can make it say.
    MatchAccounts accounts;
    /// Each login or registration checks a password, which a guesser must not try at will.
    AllowanceByAddress guesses{limits::passwordChecksPerSecondPerAddress, limits::passwordCheckSaving};
    std::map<PeerId, Session> sessions;
    std::optional<PeerId> searcher;
    int matchesMade = 0;
    TcpServer tcp;  ///< Last, so that its thread ends before all that it uses.
};

}  // namespace korvane::server

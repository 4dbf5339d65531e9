/*
 * Runs the match protocol over TCP: a block arrives in `receive`, `dispatch` picks the action by
 * packet number, and replies leave through a queue for each peer. A peer must be admitted before
 * it can search, withdraw or pass on messages. `sessions` and `searcher` have no lock, so the
 * callbacks and timers of `tcp` must run one at a time.
 */
#include "server/match/match_server.h"

#include <algorithm>
#include <utility>

#include "matchserver/wire/packets.h"

namespace korvane::server {
namespace {

using namespace std::chrono_literals;
using namespace wire;

/// The client takes each block for one packet, so two must never travel together.
constexpr auto packetGap = 50ms;
// At one packet every 50 ms, a full outbox takes 1.6 seconds to empty.
constexpr std::size_t longestOutbox = 32;
constexpr auto rageInterval = 1000ms;
constexpr int firstLevel = 1;

}  // namespace

MatchServer::MatchServer(const std::string& listen, std::uint16_t port, MatchAccounts::Store accounts, Log log)
    : log(log), quiet(log), accounts(std::move(accounts), log), tcp(listen, port) {
    tcp.start({.received = [this](PeerId peer, std::string_view block) { receive(peer, block); },
               .left =
                   [this](PeerId peer) {
                       // Must come before the erase, as it needs the session's name and opponent
                       // to release and tell the other player.
                       withdraw(peer);
                       sessions.erase(peer);
                   }});
}

void MatchServer::receive(PeerId peer, std::string_view block) {
    try {
        dispatch(peer, block);
    } catch (const Tavrin::PastLimit& tooShort) {
        // A block too short for its packet costs only that packet; the session stays as it was.
        quiet.warning(tooShort.what(), "A match packet was dropped: {}", tooShort.what());
    }
}

void MatchServer::dispatch(PeerId peer, std::string_view block) {
    const int number = packetNumber(block);
    if (number == RegisterPacket::number) {
        const auto [name, password] = decodePacket<RegisterPacket>(block);
        return admit(peer, name, accounts.add(name, password), true);
    }
    if (number == RegisterPacket::number || number == LoginPacket::number) {
        if (!guesses.spend(tcp.addressOf(peer), 1, std::chrono::steady_clock::now().time_since_epoch())) {
            quiet.warning("match guesses", "Refused a match-server login: its address tries too often");
            return tell(peer, "Too many attempts; wait a moment");
        }
    }
    if (number == LoginPacket::number) {
        const auto [name, password] = decodePacket<LoginPacket>(block);
        return admit(peer, name, accounts.verify(name, password), false);
    }
    if (sessions[peer].name.empty()) return;
    if (number == SearchPacket::number) search(peer);
    if (number == CancelSearchPacket::number) withdraw(peer);
    if (number == TellPlayerPacket::number) passOn(peer, decodePacket<TellPlayerPacket>(block));
}

// A refused attempt changes nothing, so a peer that was logged in stays so. On success `withdraw`
// runs before the new name is set, so an opponent is told the old name.
void MatchServer::admit(PeerId peer, const std::string& name, const Result<>& allowed, bool isNew) {
    if (!allowed) return tell(peer, allowed.error());
    withdraw(peer);
    sessions[peer].name = name;
    send(peer, encodePacket(AccountPacket{.Username = name, .Level = firstLevel, .FirstTime = isNew}));
}

// Withdrawing first ends any current match and clears the peer's own wait, so a second search
// cannot pair it with itself.
void MatchServer::search(PeerId peer) {
    withdraw(peer);
    if (!searcher) {
        searcher = peer;
        return;
    }
    const PeerId other = *std::exchange(searcher, std::nullopt);
    const auto found = encodePacket(MatchPacket{sessions[other].name, sessions[peer].name});
    // Counted up before use, so the first match is 1 and 0 can mean no match.
    ++matchesMade;
    for (const auto& [player, opponent] : {std::pair{peer, other}, std::pair{other, peer}}) {
        sessions[player].opponent = opponent;
        sessions[player].match = matchesMade;
        send(player, found);
        raiseRage(player, matchesMade, 0);
    }
}

// Does nothing for a peer that neither waits nor plays. Setting both match numbers to 0 is also
// what stops the rage timers of both players.
void MatchServer::withdraw(PeerId peer) {
    if (searcher == peer) searcher.reset();
    Session& session = sessions[peer];
    const auto opponent = std::exchange(session.opponent, std::nullopt);
    if (!opponent) return;
    session.match = sessions[*opponent].match = 0;
    sessions[*opponent].opponent.reset();
    tell(*opponent, session.name + " left the match.");
}

// A named player who is logged in gets the message; otherwise the opponent does; with neither, the
// sender is told.
void MatchServer::passOn(PeerId peer, const TellPlayerPacket& packet) {
    const auto isNamed = [&](const auto& entry) {
        return !packet.player.empty() && entry.second.name == packet.player;
    };
    if (const auto named = std::ranges::find_if(sessions, isNamed); named != sessions.end()) {
        return tell(named->first, packet.message);
    }
    if (const auto opponent = sessions[peer].opponent) return tell(*opponent, packet.message);
    tell(peer, packet.player + " is not online.");
}

// Each step sends one value and sets the timer for the next, up to `full`. A timer set in match 3
// finds 0 or 4 once that match is over, and ends the chain.
void MatchServer::raiseRage(PeerId peer, int match, int rage) {
    const auto session = sessions.find(peer);
    if (session == sessions.end() || session->second.match != match) return;
    send(peer, encodePacket(RagePacket{rage}));
    if (rage < RagePacket::full) tcp.after(rageInterval, [=, this] { raiseRage(peer, match, rage + 1); });
}

void MatchServer::tell(PeerId peer, std::string message) {
    send(peer, encodePacket(MessagePacket{std::move(message)}));
}

void MatchServer::send(PeerId peer, std::string packet) {
    auto& outbox = sessions[peer].outbox;
    // A packet for a full outbox is dropped, which bounds what a peer can make the server hold.
    if (outbox.size() == longestOutbox) return;
    outbox.push_back(std::move(packet));
    // A size of 1 means that nothing was waiting and no gap was running. Otherwise the pending
    // timer sends this packet in its turn.
    if (outbox.size() == 1) sendFirstOfOutbox(peer);
}

// The packet stays at the front until its gap has passed, so that `send` sees the line as busy.
// The session is looked up again because the peer may have left meanwhile.
void MatchServer::sendFirstOfOutbox(PeerId peer) {
    tcp.send(peer, sessions[peer].outbox.front());
    tcp.after(packetGap, [this, peer] {
        const auto session = sessions.find(peer);
        if (session == sessions.end()) return;
        session->second.outbox.pop_front();
        if (!session->second.outbox.empty()) sendFirstOfOutbox(peer);
    });
}

}  // namespace korvane::server

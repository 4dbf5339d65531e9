#pragma once

#include <optional>
#include <string>

#include "platform/wire/room_messages.h"

namespace korvane::server {

/// The rooms of every relay of one game, so that two players at two relays meet in one room. A relay lists each room
/// of its own that others may find, and looks here for a room that it does not hold. Rooms are known by game version
/// and name; a relay by the "HOST:PORT" at which clients reach it. A relay calls it on its own thread only.
class Lobby {
public:
    struct Place {
        std::string relay;
        std::string room;
    };
    /// What has become of a room that waits for a player to come from a search.
    enum class Waiting { still, taken, paired };

    virtual ~Lobby() = default;

    virtual std::string here() const = 0;
    /// Called now and then: keeps this relay's rooms in the lobby.
    virtual void renew() = 0;
    /// Lists a room of this relay. `search` is what a search must ask for to take it, or "" for one that only a join
    /// by name finds. False if a room of that name is listed at any relay.
    virtual bool list(const std::string& version, const std::string& room, const std::string& search) = 0;
    virtual void unlist(const std::string& version, const std::string& room) = 0;
    /// Takes the room that has waited longest for such a search off the list, wherever it is.
    virtual std::optional<Place> take(const std::string& version, const wire::JoinRandom& search) = 0;
    virtual std::optional<std::string> relayOf(const std::string& version, const std::string& room) = 0;
    /// For a room of this relay that waits for a search: whether a search has taken it meanwhile, or whether a room
    /// that has waited longer for the same is found, into `older`. Then both are off the list, and the newer's
    /// player goes to the older, so that two players who searched at one moment at two relays still meet.
    virtual Waiting pair(const std::string& version, const std::string& room, Place& older) = 0;

    /// What a search must ask for to take a room with these options.
    static std::string searchOf(const wire::RoomOptions& options);
    /// Whether a room listed under `listed` answers the search.
    static bool answers(const std::string& listed, const wire::JoinRandom& search);
};

}  // namespace korvane::server

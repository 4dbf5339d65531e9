#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "base/result.h"
#include "platform/wire/room_messages.h"

/// What the clients of a room say to each other: the payloads that the relay passes on.
namespace korvane::wire {

/// Smaller view ids are fixed in scenes. From here on the seats take turns, so an id tells its owner.
constexpr int firstCreatedView = 1000;
constexpr int lastCreatedView = 1'000'000'000;
constexpr float farthestCoordinate = 10'000;

constexpr int firstViewOf(int seat) {
    return firstCreatedView + seat - 1;
}
constexpr int nextViewAfter(int view) {
    return view + mostSeats;
}
/// The seat of the player who created the view, or 0.
constexpr int creatorOf(int view) {
    return view < firstCreatedView ? 0 : (view - firstCreatedView) % mostSeats + 1;
}

/// A method travels as the FNV-1a hash of its name.
constexpr std::uint32_t methodCode(std::string_view name) {
    std::uint32_t hash = 0x811c9dc5;
    for (const char letter : name) hash = (hash ^ static_cast<unsigned char>(letter)) * 0x01000193;
    return hash;
}

using Argument = std::variant<int, float, std::string>;

struct Call {
    int view = 0;
    std::uint32_t method = 0;
    bool viaServer = false;  ///< The sender has not run it yet, and does so when it comes back.
    std::vector<Argument> arguments;
};
struct Creation {
    std::string templateName;
    int firstView = 0;  ///< The views of the tree, parents first, take this id and the creator's following ones.
    int level = 0;
    glm::vec3 position{};
    glm::quat rotation{};
};
struct SceneChange {
    std::string sceneName;
};

/// The reliable channel carries lists of these.
using Event = std::variant<Call, Creation, SceneChange>;

/// The lossy channel carries lists of these.
struct StreamUpdate {
    int view = 0;
    std::vector<int> values;
};

/// So many positions with rotations fit into a datagram.
constexpr std::size_t mostUpdatesInPayload = 50;

std::string encodeEvents(std::span<const Event> events);
std::string encodeUpdates(std::span<const StreamUpdate> updates);
Result<std::vector<Event>> parseEvents(std::string_view payload);
Result<std::vector<StreamUpdate>> parseUpdates(std::string_view payload);

}  // namespace korvane::wire

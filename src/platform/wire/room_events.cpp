/*
 * Describes each payload message once, in a `fields` function that serves both packing and
 * unpacking. The ranges bind only the reader: encoding checks nothing, while parsing refuses the
 * whole payload at the first value outside them.
 */
#include "platform/wire/room_events.h"

#include "platform/wire/packing.h"

namespace korvane::wire {

namespace {

// For whole numbers only: the `min` of a float is its smallest positive value.
template <class T>
constexpr Between<T> any{std::numeric_limits<T>::min(), std::numeric_limits<T>::max()};

constexpr Text name{longestName};
constexpr Between view{1, lastCreatedView};
constexpr Between level{0, 1000};
constexpr Between coordinate{-farthestCoordinate, farthestCoordinate};
// The margin beyond 1 lets a rounded unit quaternion pass. NaN fails the comparisons and is
// refused.
constexpr Between quaternionPart{-1.01F, 1.01F};
constexpr ListOf<Scalar> arguments{8, {name}};
constexpr ListOf<Between<int>> streamValues{32, any<int>};
constexpr ListOf<> eventList{4096};
constexpr ListOf<> updateList{mostUpdatesInPayload};

}  // namespace

// Fields travel without names, so their order here is the format, and both ends must agree on it.
void fields(auto& io, Call& call) {
    io(call.view, view);
    io(call.method, any<std::uint32_t>);
    io(call.viaServer);
    io(call.arguments, arguments);
}

void fields(auto& io, Creation& creation) {
    io(creation.templateName, name);
    io(creation.firstView, view);
    io(creation.level, level);
    // Each component is a field of its own, which makes ten in a creation, or eleven items with
    // the variant's index.
    for (int axis = 0; axis < 3; ++axis) io(creation.position[axis], coordinate);
    for (int part = 0; part < 4; ++part) io(creation.rotation[part], quaternionPart);
}

void fields(auto& io, SceneChange& change) {
    io(change.sceneName, name);
}

void fields(auto& io, StreamUpdate& update) {
    io(update.view, view);
    io(update.values, streamValues);
}

std::string encodeEvents(std::span<const Event> events) {
    // A longer list is still packed, but `parseEvents` refuses it, so the caller has to stay
    // within 4096.
    return pack(events, eventList);
}

std::string encodeUpdates(std::span<const StreamUpdate> updates) {
    return pack(updates, updateList);
}

Result<std::vector<Event>> parseEvents(std::string_view payload) {
    return unpack<std::vector<Event>>(payload, eventList);
}

Result<std::vector<StreamUpdate>> parseUpdates(std::string_view payload) {
    return unpack<std::vector<StreamUpdate>>(payload, updateList);
}

}  // namespace korvane::wire

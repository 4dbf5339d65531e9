#include "battle/network_movement.h"

#include "engine/scene/description.h"
#include "platform/wire/room_events.h"

namespace korvane {
namespace {

// The share of the remaining way that a copy makes up in each step.
constexpr float positionEasing = 0.05F;
constexpr float rotationEasing = 0.1F;
/// Units. Further than the quickest troop walks, enraged, between two streams that reach the copy on a bad line: the
/// owner's unit was put there, and its copy goes there at once.
constexpr float farthestWalk = 3;

}  // namespace

void NetworkMovement::describe(Description<NetworkMovement>& type) {
    type.method("announceJump", &NetworkMovement::announceJump);
    type.method("placeAt", &NetworkMovement::placeAt).remote();
}

void NetworkMovement::announceJump() {
    if (!view().isMine()) return;
    const Vec3 place = object().position();
    view().callAll("placeAt", place.x, place.y, place.z);
}

void NetworkMovement::placeAt(float x, float y, float z) {
    if (view().isMine()) return;
    const Vec3 place{x, y, z};
    // The other client names the place: only one on the field will do.
    const auto onField = [](float coordinate) { return std::abs(coordinate) <= wire::farthestCoordinate; };
    if (!onField(x) || !onField(y) || !onField(z)) return;
    realPosition = place;
    hasHeard = true;
    object().setPosition(place);
}

void NetworkMovement::onStep() {
    if (!hasHeard || view().isMine()) return;

    object().setPosition(blend(object().position(), realPosition, positionEasing));
    object().setRotation(blend(object().rotation(), realRotation, rotationEasing));
}

void NetworkMovement::writeStream(StreamWriter& stream) const {
    stream.write(object().position());
    stream.write(object().rotation());
}

void NetworkMovement::readStream(StreamReader& stream) {
    const Vec3 before = hasHeard ? realPosition : object().position();
    realPosition = stream.readPosition();
    realRotation = stream.readRotation();
    hasHeard = true;
    if (glm::distance(before, realPosition) > farthestWalk) object().setPosition(realPosition);
}

}  // namespace korvane

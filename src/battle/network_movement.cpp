#include "battle/network_movement.h"

namespace korvane {
namespace {

// The share of the remaining way that a copy makes up in each step.
constexpr float positionEasing = 0.05F;
constexpr float rotationEasing = 0.1F;

}  // namespace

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
    realPosition = stream.readPosition();
    realRotation = stream.readRotation();
    hasHeard = true;
}

}  // namespace korvane

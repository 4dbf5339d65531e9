/*
 * Packs positions and rotations into whole numbers and unpacks them again. A position takes three
 * numbers and a rotation one, with no marks between them, so a reader must ask for the same kinds
 * in the order of writing.
 */
#include "platform/rooms/stream.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "platform/wire/room_events.h"

namespace korvane {
namespace {

constexpr float stepsPerUnit = 64;

// A rotation is one number: which of its four parts is the largest, and the other three. The largest follows from them.
constexpr int bitsPerPart = 10;
constexpr unsigned partMask = (1U << bitsPerPart) - 1;
constexpr int partZero = partMask / 2;
// In a unit rotation, no part but the largest exceeds 1/√2 in size, so these steps spread it over
// -511 to 511. Stored with 511 added, it is 0 to 1022 and fits ten bits; a zero comes back
// exactly.
constexpr float stepsPerPart = partZero * std::numbers::sqrt2_v<float>;

int rounded(float value) {
    return static_cast<int>(std::lround(value));
}

}  // namespace

void StreamWriter::write(Vec3 position) {
    for (int axis = 0; axis < 3; ++axis) written.push_back(rounded(position[axis] * stepsPerUnit));
}

void StreamWriter::write(Quat rotation) {
    int largest = 0;
    for (int part = 1; part < 4; ++part) {
        if (std::abs(rotation[part]) > std::abs(rotation[largest])) largest = part;
    }
    // A rotation and its negative turn things alike. Making the largest part positive lets the
    // reader take the positive root without being sent a sign.
    if (rotation[largest] < 0) rotation = -rotation;

    unsigned bits = largest;
    for (int part = 0; part < 4; ++part) {
        if (part == largest) continue;
        bits =
            bits << bitsPerPart | (static_cast<unsigned>(partZero + rounded(rotation[part] * stepsPerPart)) & partMask);
    }
    written.push_back(static_cast<int>(bits));
}

Vec3 StreamReader::readPosition() {
    Vec3 position;
    for (int axis = 0; axis < 3; ++axis) position[axis] = static_cast<float>(next()) / stepsPerUnit;
    return glm::clamp(position, -wire::farthestCoordinate, wire::farthestCoordinate);
}

Quat StreamReader::readRotation() {
    auto bits = static_cast<unsigned>(next());
    const auto largest = static_cast<int>(bits >> 3 * bitsPerPart);
    Quat rotation{0, 0, 0, 0};
    // The last part written lies in the lowest bits, so the parts come out backwards.
    for (int part = 3; part >= 0; --part) {
        if (part == largest) continue;
        rotation[part] = static_cast<float>(static_cast<int>(bits & partMask) - partZero) / stepsPerPart;
        bits >>= bitsPerPart;
    }
    // Numbers from outside may describe no rotation: three parts of 1023 give squares that add up
    // to about 1.5. The root is then taken of 0, not of a negative number, and `normalize`
    // restores the length.
    rotation[largest] = std::sqrt(std::max(0.F, 1 - glm::dot(rotation, rotation)));
    return glm::normalize(rotation);
}

int StreamReader::next() {
    if (rest.empty()) throw std::out_of_range("more is read from a stream than was written");
    return std::exchange(rest, rest.subspan(1)).front();
}

}  // namespace korvane

#pragma once

#include <string>

#include "platform/rooms/room_view.h"

namespace korvane {

/// Lets a model's animation play a sound, except on a placement ghost.
class playSound final : public Component {
public:
    static void describe(Description<playSound>& type);

    void playHit(const std::string& sound);
};

/// Removes the whole tree that it is part of, at any client's call.
class destroyme final : public Component {
public:
    static void describe(Description<destroyme>& type);

private:
    void destroyMe() { object().root().remove(); }
};

/// Makes that call as soon as it starts.
class destroyer final : public RoomComponent {
    void onStart() override { view().callAll("destroyMe"); }
};

/// Lets an animation or a button hide the object.
class disabler final : public Component {
public:
    static void describe(Description<disabler>& type);

private:
    void disableMe() { object().hide(); }
};

/// Spins its object about its own vertical.
class BetterRotationScript final : public Component {
public:
    static void describe(Description<BetterRotationScript>& type);

private:
    void onFrame() override;

    float degreesPerSecond = 120;
};

}  // namespace korvane

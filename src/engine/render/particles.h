#pragma once

#include <deque>
#include <limits>

#include "engine/render/emitter.h"
#include "engine/scene/component.h"

namespace korvane {

/// An effect that starts whenever its object is shown, and takes its place and scale but not its rotation.
/// No particle is stored: each follows from its number and the time, so an effect that is not drawn costs nothing.
class Particles final : public Component {
public:
    static void describe(Description<Particles>& type);

    /// Starts over.
    void play();
    /// Ends the streams; what is in the air lives on.
    void stop();
    /// Appends the particles alive now.
    void gather(std::vector<Speck>& specks) const;

    std::vector<Emitter> emitters;
    Color tint;
    bool once = false;  ///< Removes its object when the last particle is gone.

private:
    struct Footprint {
        float time;
        Vec3 position;
    };

    void onEnable() override;
    void onDisable() override;
    void onLateFrame() override;
    float elapsed() const { return static_cast<float>(clock().now() - startedAt); }
    Vec3 positionAt(float time) const;

    double startedAt = 0;
    float stoppedAfter = std::numeric_limits<float>::infinity();
    std::deque<Footprint> path;  ///< Where the object was, for as long as a trailing particle lives.
};

}  // namespace korvane

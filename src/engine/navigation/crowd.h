#pragma once

#include <DetourCrowd.h>

#include "engine/navigation/walk_mesh.h"
#include "engine/navigation/walker.h"

namespace korvane {

/// Walkers that share a mesh and avoid each other. The components hold the truth: each step copies them into Detour's
/// agents and the result back.
class Crowd {
public:
    explicit Crowd(Bake& bake);

    /// Both lists are in the order of their ids.
    void step(std::span<Walker* const> walkers, std::span<Obstacle* const> obstacles);

private:
    struct Member {
        std::uint64_t id;
        Walker* walker;
        int slot;
        dtCrowdAgent* agent;
        Vec3 written{0};            ///< Where the last step left the object.
        Vec3 slide{0};              ///< From the agent to an object that is still on its way to the surface.
        std::optional<Vec3> aim{};  ///< The point that the agent's route was planned for.
        Vec3 milestone{0};          ///< Where it was when its progress was last judged.
        int stepsSinceMilestone = 0;
        int squeezingSteps = 0;
    };

    void takeAttendance(std::span<Walker* const> walkers);
    std::optional<Member> admit(Walker& walker);
    void place(Member& member);
    void steer(Member& member);
    void plan(Member& member, Vec3 aim);
    static void watchProgress(Member& member);
    void moveObject(Member& member) const;
    Vec3 standingPlace(const Member& member) const;

    WalkMesh mesh;
    dtCrowd agents;
    std::vector<Member> members;
};

}  // namespace korvane

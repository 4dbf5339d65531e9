#pragma once

#include "adventure/enemy.h"
#include "adventure/health.h"
#include "adventure/player_move.h"
#include "adventure/throwing.h"
#include "app/drive/harness.h"
#include "engine/physics/body.h"

namespace korvane {

/// Plays the island through the joystick and the keys, as a person does.
struct Adventurer {
    Object& hero() const { return player.object("hero"); }
    Vec3 position() const { return hero().position(); }
    bool grounded() const { return hero().get<PlayerMove>()->grounded; }
    Health& health() const { return *hero().get<Health>(); }
    Ref<Object> held() const { return hero().get<Throwing>()->heldObj; }

    void wait(double seconds) const { player.harness.wait(seconds); }
    void until(const std::function<bool()>& condition, std::string_view what, double limit = 15) const {
        player.harness.until(condition, what, limit);
    }
    void press(std::string_view key) const {
        player.key(key, true);
        player.key(key, false);
    }

    /// Tilts the stick toward the point, and returns how far off that is along the ground.
    float steerTo(Vec3 point) const {
        const Vec3 way = (point - position()) * Vec3(1, 0, 1);
        const Vec3 seen = euler({0, -heading(player.object("Main Camera").rotation()), 0}) * normalized(way);
        player.stick({seen.x, seen.z});
        return glm::length(way);
    }

    /// Hits out at monsters in the way, and jumps where it gets no further.
    void runTo(float x, float z) const {
        Vec3 milestone = position();
        for (int frame = 1; steerTo({x, 0, z}) > 0.9F; ++frame) {
            if (frame > 1000)
                throw DriveError(fmt::format("stuck at {}, {}, {}", position().x, position().y, position().z));
            player.harness.frame();
            if (frame % 15 != 0) continue;
            if (glm::distance(std::exchange(milestone, position()), position()) < 0.7F) press("space");
            if (!held()) press("z");
        }
        player.stick({0, 0});
    }

    /// Goes after the nearest monster within `reach` for a moment. Returns whether there was one.
    bool fight(float reach) const {
        Ref<Object> nearest;
        for (const auto& health : player.scene().findAllByType<Health>()) {
            const Vec3 way = health->object().position() - position();
            if (!health->get<EnemyAI>() || std::abs(way.y) > 2 || glm::length(way) > reach) continue;
            nearest = health->object();
            reach = glm::length(way);
        }
        if (!nearest) return false;
        if (steerTo(nearest->position()) < 4) press("z");
        return true;
    }

    /// Jumps, and returns how high.
    float jump() const {
        const float floor = position().y;
        float top = floor;
        press("space");
        wait(0.1);
        until([&] { return top = std::max(top, position().y), grounded(); }, "the landing");
        return top - floor;
    }

    Player& player;
};

}  // namespace korvane

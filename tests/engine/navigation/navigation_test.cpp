/*
 * Sends walkers and flyers over the test field and checks where they stand after a given number of
 * frames or seconds. Field is a stage with the scene already played, spawn puts one troop on it,
 * and march runs two armies of random troops against each other. All of march's randomness comes
 * from the stage's generator, so the seed decides the whole run.
 */
#include "engine/navigation/field.h"
#include "engine/navigation/walk_surface.h"
#include "engine/navigation/walker.h"
#include "engine/stage.h"

namespace korvane {
namespace {

struct Field : Stage<> {
    explicit Field(std::uint64_t seed = 1) : Stage(seed) {
        define(testField);
        play("field: {like: test-field}");
    }

    Walker& spawn(Vec3 position, bool flies = false) {
        // A flyer gets height 4, the y at which it is later expected above its goal.
        const auto prepare = [flies](Object& troop) {
            troop.get<Walker>()->flies = flies;
            troop.get<Walker>()->height = flies ? 4 : 0;
        };
        return *scene()
                    .create(scene().templateNamed("test-troop"), {.position = position, .prepare = prepare})
                    .get<Walker>();
    }

    /// Two armies cross the river against each other, and each troop leaves at the far tower.
    /// Returns the step in which each one arrived.
    std::vector<int> march(int count, int steps) {
        // Troops are removed on the way, and a reference to a removed one tests as false in the
        // loop below.
        std::vector<Ref<Walker>> troops;
        for (int i = 0; i < count; ++i) {
            const float side = i % 2 == 0 ? 1 : -1;
            // Even troops start at z -5 to -20 and head for z 27, odd ones the other way.
            // Arguments in braces are evaluated from left to right, so the order of the draws is
            // fixed.
            Walker& troop = spawn({app.rng().between(-26, 26), 0, -side * app.rng().between(5, 20)});
            troop.radius = app.rng().between(0.6F, 1.6F);
            troop.speed = app.rng().between(3, 6);
            troop.goTo({app.rng().chance(0.8F) ? 16 : -16, 0, side * 27});
            troops.emplace_back(troop);
        }
        std::vector<int> arrivals;
        // Ends early once all have arrived, so a shorter list means that some were too slow.
        for (int step = 0; step < steps && std::ssize(arrivals) < count; ++step) {
            frames(1);
            for (const auto& troop : troops) {
                // The goal is the centre of a tower of radius 3, and a troop of radius 1.6 gets no
                // nearer than 4.6, so 5 counts as arrival.
                if (!troop || glm::distance(troop->object().position(), *troop->destination()) > 5) continue;
                troop->object().remove();
                arrivals.push_back(step);
            }
        }
        return arrivals;
    }
};

TEST(Navigation, WalkersTakeTheBridgeToATowersNearEdgeAndFlyersGoStraight) {
    Field field;
    Walker& walker = field.spawn({4, 0, -10});
    Walker& flyer = field.spawn({0, 0, -10}, true);
    walker.goTo({16, 0, 27});
    flyer.goTo({0, 0, 37});
    for (int step = 0; step < 650; ++step) {
        field.frames(1);
        const Vec3 at = walker.object().position();
        // The banks end at z -3 and 3. Between them the walker must be on the bridge around x 16,
        // which is 6 wide.
        ASSERT_TRUE(std::abs(at.z) > 3 || std::abs(at.x - 16) < 3) << step;
        ASSERT_NEAR(flyer.object().position().x, 0, 0.5);
    }
    // Tower and walker radius make 3 + 0.8 = 3.8. The z below 24 shows that it stopped on the near
    // side.
    EXPECT_NEAR(glm::distance(walker.object().position(), Vec3(16, 0, 27)), 3.6, 0.4);
    EXPECT_LT(walker.object().position().z, 24);
    EXPECT_NEAR(glm::distance(flyer.object().position(), Vec3(0, 4, 37)), 0, 0.3);
}

TEST(Navigation, AWalkerStopsResumesTurnsAndMayBeMovedOrSwitchedOff) {
    Field field;
    Walker& walker = field.spawn({-10, 0, -15});
    Object& troop = walker.object();
    walker.goTo({20, 0, -15});
    field.wait(2);
    // Two seconds at speed 4 lead from -10 to -2 at the most.
    EXPECT_NEAR(troop.position().x, -2.4, 0.3);
    EXPECT_NEAR(heading(troop.rotation()), 90, 5);

    walker.stop();
    const Vec3 halted = troop.position();
    field.wait(1);
    EXPECT_EQ(troop.position(), halted);

    // The goal set before the stop is still held, so resuming from a new place leads there.
    troop.setPosition({20, 0, -8});
    walker.resume();
    field.wait(3);
    EXPECT_NEAR(glm::distance(troop.position(), Vec3(20, 0, -15)), 0, 0.3);

    walker.setEnabled(false);
    // Switched off, the walker is not drawn back to the surface.
    troop.setPosition({0, -5, 0});
    field.wait(1);
    EXPECT_FALSE(walker.onSurface());
    EXPECT_EQ(troop.position(), Vec3(0, -5, 0));
}

TEST(Navigation, WalkersGetOutOfTowersRiversAndNewBuildings) {
    // The starts are inside a king's tower, in the river, beyond and below the field, and on the
    // very spot of the coming building.
    for (const Vec3& start : {Vec3(0, 0, -37), Vec3(0, 0, 0), Vec3(40, -5, 10), Vec3(8, 0, -15)}) {
        Field field;
        Walker& walker = field.spawn(start);
        field.frames(1);
        Object& building = field.scene().createEmpty("building");
        building.setPosition({8, 0, -15});
        building.add<Obstacle>([](Obstacle& obstacle) { obstacle.radius = 2.5F; });
        field.wait(1);
        EXPECT_GT(walker.object().distanceTo(building), 2.5);

        walker.goTo({-16, 0, 15});
        field.wait(18);
        EXPECT_NEAR(glm::distance(walker.object().position(), Vec3(-16, 0, 15)), 0, 0.3) << start.x;

        // The goal is now the former centre of the building, reachable only once its obstacle is
        // gone.
        building.remove();
        walker.goTo({8, 0, -15});
        field.wait(14);
        EXPECT_NEAR(glm::distance(walker.object().position(), Vec3(8, 0, -15)), 0, 0.3) << start.x;
    }
}

TEST(Navigation, ArmiesPassEachOtherOnTheBridgesAndASeedRepeats) {
    for (std::uint64_t seed = 1; seed <= 6; ++seed) EXPECT_EQ(Field(seed).march(40, 1750).size(), 40) << seed;

    Field first(7);
    Field second(7);
    // Playing the field a second time must not change the outcome: the arrival steps are compared
    // one by one.
    second.play("field: {like: test-field}");
    EXPECT_EQ(first.march(20, 1500), second.march(20, 1500));
}

}  // namespace
}  // namespace korvane

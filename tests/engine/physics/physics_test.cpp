#include "engine/physics/physics.h"

#include "engine/physics/body.h"
#include "engine/physics/contact_listener.h"
#include "engine/stage.h"

namespace korvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Witness final : public Component, public ContactListener {
public:
    std::vector<std::string> take() { return std::exchange(heard, {}); }

    float impactSpeed = 0;
    int stepsInside = 0;

private:
    void note(std::string_view what, const Collider& other) {
        heard.push_back(fmt::format("{} {}", what, other.object().name()));
    }
    void onCollisionBegin(const Collision& collision) override {
        impactSpeed = glm::length(collision.relativeVelocity);
        note("hit", collision.other);
    }
    void onCollisionEnd(Collider& other) override { note("parted", other); }
    void onOverlapBegin(Collider& other) override { note("entered", other); }
    void whileOverlapping(Collider& /*other*/) override { ++stepsInside; }
    void onOverlapEnd(Collider& other) override { note("left", other); }

    std::vector<std::string> heard;
};

struct PhysicsTest : testing::Test, Stage<Witness> {
    PhysicsTest() {
        define(R"(
            floor: {at: [0, -0.5, 0], Collider: {size: [40, 1, 40]}}
            runner:
              Collider: {form: capsule, material: {friction: 0, multiplies: true}}
              Body: {lockRotation: true}
        )");
    }

    Physics& physics() { return app.service<Physics>(); }
    std::vector<std::string> namesWithin(Vec3 center, float radius, Filter filter = {}) {
        std::vector<std::string> names;
        for (const auto& found : physics().within(center, radius, filter)) names.push_back(found->object().name());
        return names;
    }
};

TEST_F(PhysicsTest, QueriesSeeTheSceneAsItIsNow) {
    play(R"(
        floor: {like: floor}
        pill: {at: [0, 3, 0], layer: 10, Collider: {form: capsule, radius: 1, height: 4}}
        mist: {at: [0, 7, 0], Collider: {form: sphere, radius: 1, trigger: true}}
        ghost: {at: [0, 9, 0], layer: 2, Collider: {}}
        ramp: {at: [10, 0, 0], rot: [0, 0, 30], scale: 2, Collider: {size: [4, 1, 4]}}
    )");
    const Ray down{{0, 20, 0}, -axis::up};
    EXPECT_NEAR(physics().firstHit(down)->point.y, 8, 0.02);
    EXPECT_NEAR(physics().firstHit(down, 50, Filter::solid())->point.y, 5, 0.02);
    EXPECT_FALSE(physics().firstHit(down, 11));
    EXPECT_EQ(physics().firstHit({{0, 3, 0}, -axis::up})->collider->object().name(), "floor");
    EXPECT_NEAR(angleBetween(physics().firstHit({{10, 9, 0}, -axis::up})->normal, axis::up), 30, 0.01);

    EXPECT_THAT(namesWithin({0, 5, 0}, 5.1F), ElementsAre("floor", "pill", "mist"));
    EXPECT_THAT(namesWithin({1.9F, 3, 1.9F}, 1), IsEmpty());
    object("pill").setPosition({30, 0, 0});
    object("pill").setLayer(12);
    EXPECT_THAT(namesWithin({31.5F, 0, 0}, 1, Filter::solid(LayerMask::of(12))), ElementsAre("pill"));
}

TEST_F(PhysicsTest, ABodyFallsThroughATriggerAndLandsAndItsChildColliderIsHeard) {
    play(R"(
        floor: {like: floor}
        mist: {at: [0, 6, 0], Collider: {size: 2, trigger: true}, Witness: {}}
        crate: {at: [0, 10, 0], Body: {}, Witness: {}, children: {wood: {Collider: {}}}}
    )");
    wait(2);
    EXPECT_THAT(get<Witness>("mist").take(), ElementsAre("entered wood", "left wood"));
    EXPECT_THAT(get<Witness>("crate").take(), ElementsAre("entered mist", "left mist", "hit floor"));
    EXPECT_GT(get<Witness>("mist").stepsInside, 5);
    EXPECT_NEAR(get<Witness>("crate").impactSpeed, 24, 1);
    EXPECT_NEAR(object("crate").position().y, 0.5, 0.03);
}

TEST_F(PhysicsTest, FastThingsDoNotTunnelButMayJump) {
    play(R"(
        wall: {Collider: {size: [10, 10, 0.1]}}
        veil: {at: [0, 0, -2], Collider: {size: [10, 10, 0.1], trigger: true}}
        spell: {at: [2, 0, -5], Collider: {form: sphere}, Body: {kinematic: true}, Witness: {}}
        bullet: {at: [-2, 0, -9], Collider: {form: sphere}, Body: {gravity: false, velocity: [0, 0, 200]}}
    )");
    object("spell").setPosition({2, 0, 5});
    frames(5);
    EXPECT_THAT(get<Witness>("spell").take(), ElementsAre("entered veil", "hit wall", "left veil", "parted wall"));
    EXPECT_LT(object("bullet").position().z, 0);

    get<Body>("spell").jumpTo({2, 0, -5});
    frames(2);
    EXPECT_THAT(get<Witness>("spell").take(), IsEmpty());
}

TEST_F(PhysicsTest, OnlyLayersThatMeetMakeContacts) {
    play(R"(
        floor: {like: floor}
        troop: {at: [0, 2, 0], layer: 10, Collider: {size: 2}, Body: {kinematic: true}, Witness: {}}
        stone: {at: [0, 5, 0], layer: 13, Collider: {}, Body: {}}
        scenery: {Collider: {trigger: true, size: [1, 0.1, 1], center: [9, 0, 0]}, Witness: {}}
    )");
    wait(1.5);
    EXPECT_NEAR(object("stone").position().y, 0.5, 0.03);
    EXPECT_THAT(get<Witness>("troop").take(), IsEmpty());
    EXPECT_THAT(get<Witness>("scenery").take(), IsEmpty());
}

TEST_F(PhysicsTest, PushesActInTheNextStepAndDragSlows) {
    play("puck: {Collider: {}, Body: {mass: 2, gravity: false, lockPosition: [false, false, true]}}");
    Body& puck = get<Body>("puck");
    puck.push({100, 0, 0});
    puck.kick({4, 0, 0});
    puck.changeVelocity({3, 0, 5});
    EXPECT_EQ(puck.velocity(), Vec3(0));
    frames(2);
    EXPECT_NEAR(glm::distance(puck.velocity(), Vec3(6, 0, 0)), 0, 1e-4);

    puck.drag = 1;
    wait(1);
    EXPECT_NEAR(puck.velocity().x, 6 * std::pow(1.02, -50), 1e-3);
}

TEST_F(PhysicsTest, ACapsuleGlidesOverSeams) {
    play(R"(
        a: {at: [0, -0.5, 0], Collider: {size: [4, 1, 4]}}
        b: {at: [4, -0.5, 0], Collider: {size: [4, 1, 4]}}
        c: {at: [8, -0.5, 0], Collider: {size: [4, 1, 4]}}
        d: {at: [12, -0.5, 0], Collider: {size: [4, 1, 4]}}
        runner: {like: runner}
    )");
    for (float start = 0; start < 0.2F; start += 0.02F) {
        get<Body>("runner").jumpTo({start, 1, 0});
        get<Body>("runner").setVelocity({9, 0, 0});
        for (int step = 0; step < 70; ++step) {
            frames(1);
            ASSERT_NEAR(object("runner").position().y, 1, 0.02) << start;
        }
        EXPECT_NEAR(get<Body>("runner").velocity().x, 9, 0.05);
    }
}

TEST_F(PhysicsTest, APlatformCarriesItsLoadAndAJointItsBurden) {
    play(R"(
        lift: {like: floor, Body: {kinematic: true}}
        crate: {at: [5, 0.5, 0], Collider: {}, Body: {}}
        runner: {like: runner, at: [0, 1, 0]}
        hat: {at: [0, 2.5, 0], Collider: {}, Body: {mass: 0.3}, Joint: {to: runner}}
    )");
    for (int step = 0; step < 100; ++step) {
        object("lift").setPosition(object("lift").position() + Vec3(0.04F, 0.04F, 0));
        frames(1);
        ASSERT_NEAR(object("runner").position().y - object("lift").position().y, 1.5, 0.03) << step;
    }
    EXPECT_NEAR(get<Body>("lift").velocity().x, 2, 0.01);
    EXPECT_NEAR(object("crate").position().x, 9, 0.2);

    get<Body>("runner").changeVelocity({0, 0, 6});
    wait(1);
    EXPECT_GT(object("hat").position().z, 4);
    EXPECT_NEAR(object("hat").distanceTo(object("runner")), 1.5, 0.03);

    object("runner").remove();
    wait(1);
    EXPECT_NEAR(object("hat").position().y - object("lift").position().y, 1, 0.03);
}

}  // namespace
}  // namespace korvane

/*
 * Puts colliders, bodies and joints on a stage, steps it, and compares queries, motion and contact
 * calls with what the geometry gives. The listeners record what they are told: Witness and Picky
 * as lines of text, Tally in sets shared by a whole crowd. Reading the notes with take also
 * empties them, so each expectation covers only what came since the last one. One frame is one
 * step of 0.02 seconds, on which many of the expected numbers rest.
 */
#include "engine/physics/physics.h"

#include <set>

#include "engine/physics/body.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/layers.h"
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
        // Holds the speed of the latest collision only, as each new one overwrites it.
        impactSpeed = glm::length(collision.relativeVelocity);
        note("hit", collision.other);
    }
    void onCollisionEnd(Collider& other) override { note("parted", other); }
    void onOverlapBegin(Collider& other) override { note("entered", other); }
    // Counted rather than noted, since it comes repeatedly for as long as the overlap lasts.
    void whileOverlapping(Collider& /*other*/) override { ++stepsInside; }
    void onOverlapEnd(Collider& other) override { note("left", other); }

    std::vector<std::string> heard;
};

/// Keeps the contacts that its object is in, by the names of the two objects: the trigger's first, or else the lesser.
/// Each begins before it ends, and only once.
class Tally final : public Component, public ContactListener {
public:
    using Contacts = std::set<std::pair<std::string, std::string>>;

    // Both point to sets owned by the test and shared by all motes. They must be set before the
    // first contact is told, as the callbacks use them unchecked.
    Contacts* overlaps = nullptr;
    Contacts* collisions = nullptr;

private:
    // Both may hear of each contact: the trigger keeps it, or else the lesser.
    bool keeps(const Collider& other) const {
        // The floor has no Tally, so a mote keeps that contact whatever the names. Names compare
        // as text: mote10 comes before mote9.
        return !other.object().get<Tally>() || object().name() < other.object().name();
    }
    std::pair<std::string, std::string> pairWith(const Collider& other) const {
        // std::minmax gives a pair of references, and the return type copies them into strings.
        return std::minmax(object().name(), other.object().name());
    }
    void onOverlapBegin(Collider& other) override {
        // On the solid's side the other collider is the trigger, so that call is passed over. The
        // pair is ordered: two motes that see each other make two entries.
        if (!other.trigger) {
            // An insertion that finds the pair already there means a second beginning without an
            // end, and fails.
            EXPECT_TRUE(overlaps->emplace(object().name(), other.object().name()).second);
        }
    }
    void onOverlapEnd(Collider& other) override {
        if (!other.trigger) {
            // Erasing nothing means an end without a beginning.
            EXPECT_EQ(overlaps->erase({object().name(), other.object().name()}), 1);
        }
    }
    void onCollisionBegin(const Collision& collision) override {
        if (keeps(collision.other)) {
            EXPECT_TRUE(collisions->insert(pairWith(collision.other)).second);
        }
    }
    void onCollisionEnd(Collider& other) override {
        if (keeps(other)) {
            EXPECT_EQ(collisions->erase(pairWith(other)), 1);
        }
    }
};

struct PhysicsTest : testing::Test, Stage<Witness, Tally> {
    PhysicsTest() {
        // The floor is 1 thick with its centre at -0.5, so its top lies at y 0, from which the
        // heights in the tests are counted.
        define(R"(
            floor: {at: [0, -0.5, 0], Collider: {size: [40, 1, 40]}}
            runner:
              Collider: {form: capsule, material: {friction: 0, multiplies: true}}
              Body: {lockRotation: true}
        )");
    }

    Physics& physics() { return app.service<Physics>(); }
    // Keeps the order in which the query returns the colliders, and the tests compare that order
    // too.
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
    // The mist's top is at 7 + 1 = 8. The ghost on layer 2 lies higher up but is not hit by a
    // query without a filter.
    EXPECT_NEAR(physics().firstHit(down)->point.y, 8, 0.02);
    // The solid filter passes over the mist, a trigger, and meets the pill's top at 3 + 4 / 2 = 5.
    EXPECT_NEAR(physics().firstHit(down, 50, Filter::solid())->point.y, 5, 0.02);
    // From y 20 the first surface is 12 away, just out of a reach of 11.
    EXPECT_FALSE(physics().firstHit(down, 11));
    // A ray that starts inside the pill does not hit it.
    EXPECT_EQ(physics().firstHit({{0, 3, 0}, -axis::up})->collider->object().name(), "floor");
    EXPECT_NEAR(angleBetween(physics().firstHit({{10, 9, 0}, -axis::up})->normal, axis::up), 30, 0.01);

    // The sphere reaches down to y -0.1, just into the floor.
    EXPECT_THAT(namesWithin({0, 5, 0}, 5.1F), ElementsAre("floor", "pill", "mist"));
    // Along x and z the distances of 1.9 are each within the two radii, 1 + 1, but the diagonal is
    // about 2.69: the round shapes count, not their boxes.
    EXPECT_THAT(namesWithin({1.9F, 3, 1.9F}, 1), IsEmpty());
    // No frame passes between these changes and the queries, which must see them nonetheless.
    object("pill").setPosition({30, 0, 0});
    object("pill").setLayer(12);
    EXPECT_THAT(namesWithin({31.5F, 0, 0}, 1, Filter::solid(LayerMask::of(12))), ElementsAre("pill"));
    object("mist").get<Collider>()->setEnabled(false);
    scene().create(scene().templateNamed("floor"), {0, 5, 0}).setName("shelf");
    EXPECT_THAT(namesWithin({0, 5, 0}, 5.1F), ElementsAre("floor", "shelf"));
}

TEST_F(PhysicsTest, ABodyFallsThroughATriggerAndLandsAndItsChildColliderIsHeard) {
    play(R"(
        floor: {like: floor}
        mist: {at: [0, 6, 0], Collider: {size: 2, trigger: true}, Witness: {}}
        crate: {at: [0, 10, 0], Body: {}, Witness: {}, children: {wood: {Collider: {}}}}
    )");
    wait(2);
    // The mist is told of the child that owns the collider, while the crate, which owns the body,
    // hears the contacts of that child.
    EXPECT_THAT(get<Witness>("mist").take(), ElementsAre("entered wood", "left wood"));
    EXPECT_THAT(get<Witness>("crate").take(), ElementsAre("entered mist", "left mist", "hit floor"));
    EXPECT_GT(get<Witness>("mist").stepsInside, 5);
    // The crate falls 9.5, from y 10 to 0.5. A speed of 24 after that matches a gravity of about
    // 30, as 24 * 24 / (2 * 9.5) is 30.3.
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
    // A kinematic body moved by setPosition sweeps the way between, so it meets the veil and the
    // wall although it ends beyond both.
    object("spell").setPosition({2, 0, 5});
    frames(5);
    EXPECT_THAT(get<Witness>("spell").take(), ElementsAre("entered veil", "hit wall", "left veil", "parted wall"));
    // At 200 a second the bullet covers 4 in a step, far more than the wall's thickness of 0.1.
    EXPECT_LT(object("bullet").position().z, 0);

    // A jump back over the same way touches nothing in between.
    get<Body>("spell").jumpTo({2, 0, -5});
    frames(2);
    EXPECT_THAT(get<Witness>("spell").take(), IsEmpty());
}

// Most move a little in each step, some leap, and a few vanish, come back, are put far away or change their layer.
TEST_F(PhysicsTest, ACrowdHearsOfExactlyTheContactsThatEveryPairShows) {
    define(R"(
        mote: {abstract: true, layer: 10, Body: {kinematic: true}, Tally: {}}
        mote-small:
          like: mote
          Collider: {form: sphere, radius: 1.5}
          Collider.sight: {form: sphere, radius: 2, trigger: true}
        mote-wide:
          like: mote
          Collider: {form: sphere, radius: 1.6}
          Collider.sight: {form: sphere, radius: 5, trigger: true}
        mote-tall:
          like: mote
          Collider: {form: capsule, radius: 1.5, height: 5}
          Collider.sight: {form: sphere, radius: 3.5, center: [0, 1, 0], trigger: true}
    )");
    play("floor: {like: floor}");
    // The expected contacts use the same layer table as the content, so a change there moves both
    // sides of the comparison.
    const LayerMatrix layers(app.content().table("layers")["layers"]);
    Tally::Contacts overlaps;
    Tally::Contacts collisions;
    // The fixed seed makes a failing step come again in the next run.
    Random random(3);
    std::vector<Ref<Object>> motes;
    int made = 0;
    const auto make = [&] {
        const std::array kinds = {"mote-small", "mote-wide", "mote-tall"};
        Object& mote = scene().create(scene().templateNamed(kinds[made % kinds.size()]),
                                      {random.between(-15, 15), 1.5F, random.between(-15, 15)});
        // A number is never used twice, so entries left by a removed mote cannot be taken for
        // those of its replacement.
        mote.setName(fmt::format("mote{}", made++));
        mote.get<Tally>()->overlaps = &overlaps;
        mote.get<Tally>()->collisions = &collisions;
        motes.emplace_back(mote);
    };
    // Their contacts end unheard.
    const auto forget = [&](const std::string& name) {
        std::erase_if(overlaps, [&](const auto& pair) { return pair.first == name || pair.second == name; });
        std::erase_if(collisions, [&](const auto& pair) { return pair.first == name || pair.second == name; });
    };
    for (int i = 0; i < 160; ++i) make();

    // Then, with nothing coming, going or changing, the contacts are only ever followed and gathered again.
    const int churningSteps = 400;
    for (int step = 0; step < churningSteps + 300; ++step) {
        std::vector<std::string> removed;
        // Walks over a copy, because the removal below erases from the list and make appends to
        // it.
        for (const Ref<Object>& mote : std::vector(motes)) {
            // In the quiet phase the roll is scaled down to the range of the first three branches,
            // so motes only move: no jumps, layer changes, hiding or removal.
            const float roll = random.unit() * (step < churningSteps ? 1 : 0.663F);
            const Vec3 place = mote->position();
            const Vec3 way{random.between(-1, 1), 0, random.between(-1, 1)};
            if (roll < 0.6F) {
                mote->setPosition(place + way * 0.08F);
            } else if (roll < 0.66F) {
                mote->setPosition(place + way * 1.4F);
            } else if (roll < 0.663F) {
                // Leaps across the middle, for instance from x 12 to -8, so that the crowd stays
                // around the floor.
                mote->setPosition(place + Vec3(place.x > 0 ? -20 : 20, 0, 0));
            } else if (roll < 0.665F) {
                mote->get<Body>()->jumpTo(place + way * 3.F);
            } else if (roll < 0.668F) {
                mote->setLayer(mote->layer() == 10 ? 13 : 10);
            } else if (roll < 0.671F) {
                // Only a mote about to be hidden has contacts to forget. If their ends were told
                // after all, Tally would erase nothing and fail.
                if (mote->shown()) forget(mote->name());
                mote->setShown(!mote->shown());
            } else if (roll < 0.673F) {
                // The name is taken down before the removal, for use after the step. The
                // replacement keeps the crowd at 160.
                removed.push_back(mote->name());
                mote->remove();
                std::erase(motes, mote);
                make();
            }
        }
        frames(1);
        for (const std::string& name : removed) forget(name);

        // The expected sets are built the plain way, by measuring each pair of shown objects anew
        // in every step.
        Tally::Contacts seen;
        Tally::Contacts met;
        std::vector<Ref<Collider>> solids{get<Collider>("floor")};
        for (const Ref<Object>& mote : motes) {
            if (mote->shown()) solids.push_back(mote->get<Collider>());
        }
        for (const Ref<Object>& mote : motes) {
            if (!mote->shown()) continue;
            const auto colliders = mote->getAll<Collider>();
            // Relies on the order in the templates: the solid collider first, then the sight.
            const Collider& body = *colliders[0];
            const Collider& sight = *colliders[1];
            const LayerMask meets = layers.metBy(mote->layer());
            for (const Ref<Collider>& solid : solids) {
                const Object& other = solid->object();
                if (&other == mote.pointer() || !meets.has(other.layer())) continue;
                if (overlap(sight.volume(), solid->volume())) seen.emplace(mote->name(), other.name());
                // Two motes find each other from both sides. Ordering the names makes that one
                // entry, as Tally does.
                if (overlap(body.volume(), solid->volume())) met.insert(std::minmax(mote->name(), other.name()));
            }
        }
        // Stops at the first step that differs, before later ones bury it.
        ASSERT_EQ(overlaps, seen) << step;
        ASSERT_EQ(collisions, met) << step;
    }
}

// Two that barely touch when all are gathered anew have no way to go before they are measured again. They stay kept
// while the trigger's other pairs go out of reach, and part as any others do.
TEST_F(PhysicsTest, ATouchWithinTheRoundingOfTouchingEndsAsAnyOther) {
    // The radii of seer and near add up to 3, so at 2.9995 they overlap by 0.0005. The far one
    // stays 0.5 short of touching.
    play(R"(
        seer: {at: [0, 5, 0], Collider: {form: sphere, radius: 2, trigger: true}, Witness: {}}
        near: {at: [2.9995, 5, 0], Body: {kinematic: true}, Collider: {form: sphere, radius: 1}}
        far: {at: [-3.5, 5, 0], Body: {kinematic: true}, Collider: {form: sphere, radius: 1}}
    )");
    frames(1);
    EXPECT_THAT(get<Witness>("seer").take(), ElementsAre("entered near"));
    // Only the far one moves, from -3.5 to -6.7. The kept contact must not end here, or the last
    // expectation would not be met at the right moment.
    for (int step = 0; step < 4; ++step) {
        object("far").setPosition(object("far").position() - Vec3(0.8F, 0, 0));
        frames(1);
    }
    for (int step = 0; step < 3; ++step) {
        // Takes the near one out to 4.4995, well clear of the seer.
        object("near").setPosition(object("near").position() + Vec3(0.5F, 0, 0));
        frames(1);
    }
    EXPECT_THAT(get<Witness>("seer").take(), ElementsAre("left near"));
}

TEST_F(PhysicsTest, AColliderPutNowhereForAStepMeetsAgainAtOnceWhereItComesBack) {
    play(R"(
        mist: {Collider: {form: sphere, radius: 2, trigger: true}, Witness: {}}
        ball: {at: [1, 0, 0], Collider: {form: sphere}, Body: {kinematic: true}}
    )");
    // The first contact is there without a call to frames, so playing the scene already tells it.
    EXPECT_THAT(get<Witness>("mist").take(), ElementsAre("entered ball"));
    // A position that is not a number overlaps nothing, so the contact ends. Going from 1.5 to 2
    // stays inside and brings no news, and the last step returns straight from nowhere.
    const std::pair<float, const char*> steps[] = {{std::nanf(""), "left ball"},
                                                   {1.5F, "entered ball"},
                                                   {2, nullptr},
                                                   {std::nanf(""), "left ball"},
                                                   {2, "entered ball"}};
    for (const auto& [x, heard] : steps) {
        object("ball").setPosition({x, 0, 0});
        frames(1);
        if (heard) {
            EXPECT_THAT(get<Witness>("mist").take(), ElementsAre(heard)) << x;
        } else {
            EXPECT_THAT(get<Witness>("mist").take(), IsEmpty()) << x;
        }
    }
}

TEST_F(PhysicsTest, OnlyLayersThatMeetMakeContacts) {
    // The stone on layer 13 falls from y 5 through the troop on layer 10, which spans y 1 to 3,
    // and lands on the floor. The scenery touches the floor, but neither has a body.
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
    // The push is a force: 100 / 2 * 0.02 adds 1. The kick is an impulse: 4 / 2 adds 2. With the
    // direct change of 3 the sum is 6, and the 5 along z is lost to the locked axis.
    puck.push({100, 0, 0});
    puck.kick({4, 0, 0});
    puck.changeVelocity({3, 0, 5});
    EXPECT_EQ(puck.velocity(), Vec3(0));
    // The second step shows that the push acted once only.
    frames(2);
    EXPECT_NEAR(glm::distance(puck.velocity(), Vec3(6, 0, 0)), 0, 1e-4);

    puck.drag = 1;
    wait(1);
    // Each of the 50 steps divides the speed by 1 + 1 * 0.02, which leaves about 2.23 of 6.
    EXPECT_NEAR(puck.velocity().x, 6 * std::pow(1.02, -50), 1e-3);
}

TEST_F(PhysicsTest, ACapsuleGlidesOverSeams) {
    // Four boxes lie edge to edge, with seams at x 2, 6 and 10.
    play(R"(
        a: {at: [0, -0.5, 0], Collider: {size: [4, 1, 4]}}
        b: {at: [4, -0.5, 0], Collider: {size: [4, 1, 4]}}
        c: {at: [8, -0.5, 0], Collider: {size: [4, 1, 4]}}
        d: {at: [12, -0.5, 0], Collider: {size: [4, 1, 4]}}
        runner: {like: runner}
    )");
    // A step covers 9 * 0.02 = 0.18, so the starts from 0 to 0.2 let the capsule meet a seam at
    // any point of its step. In 70 steps it goes 12.6, over all three seams and not yet off the
    // last box.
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
        // 0.04 in a step is 2 a second. After 100 steps the crate, carried by friction, has gone
        // 4, from x 5 to 9. The runner has no friction, so only its height is compared.
        object("lift").setPosition(object("lift").position() + Vec3(0.04F, 0.04F, 0));
        frames(1);
        ASSERT_NEAR(object("runner").position().y - object("lift").position().y, 1.5, 0.03) << step;
    }
    EXPECT_NEAR(get<Body>("lift").velocity().x, 2, 0.01);
    EXPECT_NEAR(object("crate").position().x, 9, 0.2);

    // The hat has no push of its own and follows through the joint, keeping its first distance of
    // 2.5 - 1 = 1.5.
    get<Body>("runner").changeVelocity({0, 0, 6});
    wait(1);
    EXPECT_GT(object("hat").position().z, 4);
    EXPECT_NEAR(object("hat").distanceTo(object("runner")), 1.5, 0.03);

    // With its partner gone the hat drops onto the lift: half its height and half the lift's
    // thickness make 1.
    object("runner").remove();
    wait(1);
    EXPECT_NEAR(object("hat").position().y - object("lift").position().y, 1, 0.03);
}

/// Hears the overlaps with one layer alone, as a troop hears only its enemies.
class Picky final : public Component, public ContactListener {
public:
    std::vector<std::string> take() { return std::exchange(heard, {}); }

    // Read anew through overlapsHeard, so a test can change it while the scene runs.
    int hears = 12;

private:
    void onOverlapBegin(Collider& other) override { heard.push_back("entered " + other.object().name()); }
    void onOverlapEnd(Collider& other) override { heard.push_back("left " + other.object().name()); }
    // An empty mask means that no collision is asked for.
    LayerMask collisionsHeard() const override { return {}; }
    LayerMask overlapsHeard() const override { return LayerMask::of(hears); }

    std::vector<std::string> heard;
};

struct HeardLayersTest : testing::Test, Stage<Picky, Witness> {};

TEST_F(HeardLayersTest, AContactIsToldWhereAListenerOfEitherSideHearsTheOthersLayer) {
    play(R"(
        scout: {layer: 10, Collider: {form: sphere, radius: 3, trigger: true}, Picky: {}}
        friend: {at: [9, 0, 0], layer: 10, Collider: {form: sphere}, Body: {kinematic: true}}
        foe: {at: [-9, 0, 0], layer: 12, Collider: {form: sphere}, Body: {kinematic: true}}
        watcher: {at: [0, 0, 1], layer: 10, Collider: {form: sphere}, Body: {kinematic: true}, Witness: {}}
    )");
    // One that hears every layer is still told, and so is the other side of its contact.
    EXPECT_THAT(get<Picky>("scout").take(), ElementsAre("entered watcher"));
    EXPECT_THAT(get<Witness>("watcher").take(), ElementsAre("entered scout"));

    // Walking in by short steps, then jostling there, as a crowd does.
    for (int step = 1; step <= 50; ++step) {
        // Thirty steps lead in from 8.75 to 1.5, then the place swings between 1.2 and 1.8, inside
        // the scout's radius of 3 throughout, so the overlap must be told just once.
        const float x = step <= 30 ? 9 - 0.25F * static_cast<float>(step) : (step % 2 == 0 ? 1.8F : 1.2F);
        object("friend").setPosition({x, 0, 0});
        object("foe").setPosition({-x, 0, 0});
        frames(1);
    }
    EXPECT_THAT(get<Picky>("scout").take(), ElementsAre("entered foe"));

    // What it hears may change, and each contact that began also ends.
    get<Picky>("scout").hears = 10;
    frames(1);
    // Neither of the two crossed the edge: the friend is told late because its layer is now heard,
    // and the foe ends because its layer no longer is. The watcher was told before and is not told
    // again.
    EXPECT_THAT(get<Picky>("scout").take(), ElementsAre("entered friend", "left foe"));
    object("watcher").setPosition({0, 0, 9});
    frames(1);
    EXPECT_THAT(get<Picky>("scout").take(), ElementsAre("left watcher"));
    EXPECT_THAT(get<Witness>("watcher").take(), ElementsAre("left scout"));
}

}  // namespace
}  // namespace korvane

/*
 * Pins down the order in which components are created, enabled, stepped, drawn and removed, and
 * how routines, timers, messages and object poses behave around that. Probes write each event into
 * the Diary service of their application, and a test takes the lines out and compares them in
 * exact order. Playing a scene already runs its first step and frame, so tests that care only
 * about later events either empty the diary first or make their probes quiet. Errors thrown inside
 * components are collected by the stage and have to be fetched with takeErrors.
 */
#include "engine/stage.h"

namespace korvane {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Held per application, so probes of two stages never write into the same list.
struct Diary final : Service {
    std::vector<std::string> lines;
};

/// Writes down all that happens to it.
class Probe final : public Component {
public:
    static void describe(Description<Probe>& type) {
        type.field("other", &Probe::other);
        type.field("quiet", &Probe::quiet);
        type.method("tick", &Probe::tick);
        type.method("hurt", &Probe::hurt);
    }

    // Never ends by itself. The first line is written as soon as the routine starts, before the
    // first wait.
    Routine count() {
        for (int i = 0;; ++i) {
            note(fmt::format("count {}", i));
            co_await seconds(1);
        }
    }
    // Hides its own object while running: the code carries on to the next co_await, but is not
    // resumed after it.
    Routine vanish() {
        object().hide();
        note("still here");
        co_await nextFrame;
        note("too late");
    }
    void note(std::string_view what) { service<Diary>().lines.push_back(fmt::format("{} {}", object().name(), what)); }

    Ref<Object> other;
    // When set, runs in place of the "frame" line, which lets a test act in the middle of a frame.
    std::function<void()> eachFrame;

private:
    // Life cycle lines pass through here and can be silenced; tick, hurt and the routines call
    // note directly and write even on a quiet probe.
    void stage(std::string_view what) {
        if (!quiet) note(what);
    }
    // Naming the other object here shows that references are already resolved, even to an object
    // that stands later in the scene.
    void onCreate() override { stage(other ? "create, knowing " + other->name() : "create"); }
    void onEnable() override { stage("enable"); }
    void onSceneLoaded(int) override { stage("loaded"); }
    void onStart() override { stage("start"); }
    void onStep() override { stage("step"); }
    void onFrame() override { eachFrame ? eachFrame() : stage("frame"); }
    void onLateFrame() override { stage("late"); }
    void onDisable() override { stage("disable"); }
    void onRemove() override { stage("remove"); }
    void tick() { note("tick"); }
    void hurt(float amount) { note(fmt::format("hurt {}", amount)); }

    bool quiet = false;
};

class Decay final : public Component {
public:
    static void describe(Description<Decay>& type) { type.method("hurt", &Decay::hurt); }

private:
    // Takes no amount, unlike the method of the same name in Probe, so one message has to fit
    // both.
    void hurt() { service<Diary>().lines.emplace_back("decay"); }
};

struct ProbeStage : Stage<Probe, Decay> {
    // Hands over the lines and leaves an empty list, so each call returns only what happened since
    // the last one.
    std::vector<std::string> diary() { return std::exchange(app.service<Diary>().lines, {}); }
};

TEST(LifeCycle, EachStageReachesEveryoneBeforeTheNext) {
    ProbeStage stage;
    stage.play(
        "{a: {Probe: {other: b}}, b: {Probe: {}}, off: {Probe: {enabled: false}}, c: {hidden: true, Probe: {}}}");
    // The disabled probe is still created and told of the load, but gets no enable, start or step.
    // The hidden object gets nothing at all until it is shown.
    EXPECT_THAT(stage.diary(), ElementsAre("a create, knowing b", "b create", "off create", "a enable", "b enable",
                                           "a loaded", "b loaded", "off loaded", "a start", "b start", "a step",
                                           "b step", "a frame", "b frame", "a late", "b late"));

    EXPECT_FALSE(stage.scene().find("c"));
    // find passes over hidden objects, so c is reached as the last root. No frame runs after show,
    // hence no start yet.
    stage.scene().roots().back()->show();
    EXPECT_THAT(stage.diary(), ElementsAre("c create", "c enable"));
}

TEST(LifeCycle, ACopyIsCreatedBeforeTheCallReturnsAndOnlyKeptObjectsSurviveALoad) {
    ProbeStage stage;
    stage.define("scout: {tag: troop, Probe: {other: hat}, children: {hat: {at: [0, 2, 0]}}}");
    stage.play("{}");
    const Ref<Object> kept = stage.scene().create(stage.scene().templateNamed("scout"), {1, 0, 0});
    // The copy's reference leads to its own child hat, which sits at (1, 0, 0) + (0, 2, 0).
    EXPECT_THAT(stage.diary(), ElementsAre("scout(Clone) create, knowing hat", "scout(Clone) enable"));
    EXPECT_EQ(kept->child("hat")->position(), Vec3(1, 2, 0));

    const Ref<Object> lost = stage.scene().create(stage.scene().templateNamed("scout"));
    stage.scene().keepAcrossLoads(*kept);
    stage.play("{}");
    EXPECT_FALSE(lost);
    EXPECT_THAT(stage.scene().findAllByTag("troop"), ElementsAre(kept));
}

TEST(LifeCycle, RemovalWaitsForTheFrameEndAndADeadReferenceCostsOnlyOneTurn) {
    ProbeStage stage;
    stage.play("{a: {Probe: {other: b, quiet: true}}, b: {Probe: {}}, c: {Probe: {quiet: true}}}");
    Probe& a = stage.get<Probe>("a");
    Probe& c = stage.get<Probe>("c");
    a.eachFrame = [&] { a.other->remove(); };
    c.eachFrame = [&] { c.note("runs"); };
    // Drops the lines from the first frame, which ran before the eachFrame functions were set.
    stage.diary();

    stage.frames(1);
    // b is removed during a's turn, yet still gets its own frame and late calls; disable and
    // remove follow at the end of the frame.
    EXPECT_THAT(stage.diary(), ElementsAre("b step", "b frame", "c runs", "b late", "b disable", "b remove"));
    // The new object may take over b's slot, and a's old reference must not come to mean it. Using
    // that reference then fails in a's turn only, and c still runs.
    stage.scene().createEmpty("takes the freed slot");
    stage.frames(1);
    EXPECT_THAT(stage.diary(), ElementsAre("c runs"));
    EXPECT_THAT(stage.takeErrors(), ElementsAre(HasSubstr("Probe on 'a'")));
}

TEST(Routines, StartAtOnceAndEndWhenHiddenOrRemoved) {
    ProbeStage stage;
    stage.play("{a: {Probe: {quiet: true}}, b: {Probe: {quiet: true}}, c: {Probe: {quiet: true}}}");
    Probe& a = stage.get<Probe>("a");
    Probe& b = stage.get<Probe>("b");
    const RoutineHandle counting = a.start(a.count());
    b.start(b.count());
    EXPECT_THAT(stage.diary(), ElementsAre("a count 0", "b count 0"));
    // Stops just short of the one-second wait; the single frame after it completes the second.
    stage.wait(0.98);
    EXPECT_THAT(stage.diary(), IsEmpty());
    stage.frames(1);
    EXPECT_THAT(stage.diary(), ElementsAre("a count 1", "b count 1"));

    // Hiding ends the routine for good, and showing the object again does not revive it. b goes
    // after 0.5 seconds, before its next count is due.
    a.object().hide();
    a.object().show();
    b.object().removeAfter(0.5);
    Probe& c = stage.get<Probe>("c");
    c.start(c.vanish());
    stage.wait(3);
    EXPECT_THAT(stage.diary(), ElementsAre("c still here"));
    EXPECT_TRUE(counting.done());
}

TEST(Timers, FollowGameTimeUntilCancelled) {
    ProbeStage stage;
    stage.play("a: {Probe: {quiet: true}}");
    Probe& a = stage.get<Probe>("a");
    // First after 1 second, then every 0.5: at 1, 1.5 and 2. With the single tick at 0.1 that
    // makes four.
    a.every("tick", 1, 0.5);
    a.after("tick", 0.1);
    stage.wait(2);
    EXPECT_EQ(stage.diary().size(), 4);

    // While game time stands still the repeating timer must not fire; cancelling it then keeps it
    // silent once time runs again.
    stage.app.clock().timeScale = 0;
    stage.wait(2);
    stage.app.clock().timeScale = 1;
    a.cancelTimers("tick");
    stage.wait(2);
    EXPECT_THAT(stage.diary(), IsEmpty());
}

TEST(Messages, ReachReceiversOfOneNameWithDifferentParameters) {
    ProbeStage stage;
    stage.play("holder: {children: {unit: {Probe: {quiet: true}, Decay: {}}}}");
    stage.object("holder").broadcast("hurt", 2.5F);
    EXPECT_THAT(stage.diary(), ElementsAre("unit hurt 2.5", "decay"));
    // Unlike broadcast, send does not go down to the children, and holder itself has no receiver,
    // so this ends as an error.
    stage.object("holder").send("hurt", 1.F);
    EXPECT_THAT(stage.takeErrors(), ElementsAre(HasSubstr("hurt")));
}

TEST(Applications, TwoInOneProcessDoNotTouchEachOther) {
    ProbeStage one;
    ProbeStage two;
    one.play("a: {Probe: {}}");
    two.play("b: {Probe: {}}");
    one.app.singleton<Probe>() = one.get<Probe>("a");
    two.diary();
    one.app.rng().next();
    one.wait(1);

    EXPECT_THAT(two.diary(), IsEmpty());
    EXPECT_FALSE(two.scene().find("a"));
    EXPECT_FALSE(two.app.singleton<Probe>());
    // The one step is from playing its own scene; the second that passed in the other application
    // adds none.
    EXPECT_EQ(two.app.clock().steps(), 1);
    // Each application starts its generator from seed 1, and the number drawn in the other one
    // must not advance this one.
    EXPECT_EQ(two.app.rng().next(), Random(1).next());
}

TEST(Objects, KeepTheirPlaceUnderANewParentAndAreDrawnBetweenSteps) {
    ProbeStage stage;
    stage.play("{turned: {at: [10, 0, 0], rot: [0, 90, 0], scale: 2}, loose: {at: [12, 0, 0]}}");
    Object& loose = stage.object("loose");
    loose.setParent(stage.object("turned"));
    // The world offset is (2, 0, 0). Undoing the quarter turn about y makes it (0, 0, 2), and
    // undoing the scale of 2 makes it (0, 0, 1).
    EXPECT_LT(glm::distance(loose.localPosition(), Vec3(0, 0, 1)), 1e-5);
    loose.setParent(nullptr, Keep::LocalPose);

    struct Walk final : Service {
        Ref<Object> walker;
        void step() override { walker->setPosition(walker->position() + axis::up); }
    };
    stage.app.service<Walk>().walker = loose;
    // Enough time for one whole step with a quarter left over. The position is already 1, while
    // the drawn matrix lies a quarter of the way from 0 to 1.
    stage.app.runFrame(1.25 * Clock::stepSeconds);
    EXPECT_NEAR(loose.position().y, 1, 1e-5);
    EXPECT_NEAR(loose.drawnMatrix()[3].y, 0.25, 1e-4);
}

// An object learns of its ancestors' moves only when its place is asked for, whatever was asked in between.
TEST(Objects, KnowWhereTheyAreHoweverTheirAncestorsMoveAndWhateverIsAskedBetween) {
    ProbeStage stage;
    std::string scene = "{";
    for (int i = 0; i < 12; ++i) scene += fmt::format("o{}: {{at: [{}, 0, 0]}}, ", i, i);
    stage.play(scene + "}");
    std::vector<Object*> objects;
    for (int i = 0; i < 12; ++i) objects.push_back(&stage.object(fmt::format("o{}", i)));
    // The fixed seed repeats the same moves on each run, so a failing round can be reached again.
    Random random(5);
    const auto anyBefore = [&](int i) { return objects[static_cast<std::size_t>(random.below(i))]; };
    // A parent is picked only from objects earlier in the list, so no object can become its own
    // ancestor. The same rule holds for the later changes of parent.
    for (int i = 1; i < 12; ++i) objects[i]->setParent(*anyBefore(i), Keep::LocalPose);

    // Composed afresh from the local poses.
    const auto expected = [](const Object& object) {
        Vec3 position = object.localPosition();
        for (Ref<Object> above = object.parent(); above; above = above->parent()) {
            position = above->localPosition() + above->localRotation() * (above->localScale() * position);
        }
        return position;
    };
    for (int round = 0; round < 2000; ++round) {
        Object& object = *objects[static_cast<std::size_t>(random.below(12))];
        // Of the rounds, about 30% move an object, 15% turn it, 5% scale it and 3% change its
        // parent; the remaining 47% compare. Several changes can therefore pile up before a place
        // is asked for.
        const float roll = random.unit();
        if (roll < 0.3F) {
            object.setLocalPosition(object.localPosition() + Vec3(random.between(-1, 1), random.between(-1, 1), 0));
        } else if (roll < 0.45F) {
            object.setLocalRotation(glm::angleAxis(random.between(-3, 3), axis::up) * object.localRotation());
        } else if (roll < 0.5F) {
            // One factor for all three axes: uneven scales under a rotated parent would shear,
            // which position, rotation and scale cannot express.
            object.setLocalScale(Vec3(random.between(0.5F, 2)));
        } else if (roll < 0.53F) {
            const int place = static_cast<int>(std::ranges::find(objects, &object) - objects.begin());
            if (place > 0)
                object.setParent(*anyBefore(place), random.unit() < 0.5F ? Keep::LocalPose : Keep::WorldPose);
        } else {
            // The tolerance grows with the distance from the origin, as float rounding does.
            ASSERT_LT(glm::distance(object.position(), expected(object)), 1e-3F * (1 + glm::length(expected(object))))
                << object.name() << " in round " << round;
        }
    }
}

}  // namespace
}  // namespace korvane

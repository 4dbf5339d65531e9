/*
 * Runs animators on a stage and, after measured stretches of time, reads their state names, the
 * calls they made, limb positions and the place of the animated object. Most tests go through
 * start, which registers an inline controller and builds one unit around it, while the troop test
 * names a controller that it does not define itself.
 */
#include "engine/animation/animator.h"

#include "engine/render/model_view.h"
#include "engine/stage.h"

namespace korvane {
namespace {

struct Listener final : Component {
    static void describe(Description<Listener>& type) { type.method("hear", &Listener::hear); }
    // Appending keeps both the order and the number of the calls, so an event fired twice would
    // show.
    void hear(std::string word) { heard += word; }
    std::string heard;
};

class Animating : public testing::Test {
protected:
    // The controller must be registered before the scene is played, since the scene refers to it
    // by name.
    Animator& start(std::string_view controller) {
        stage.app.content().addDefinitions("animators",
                                           Data::parse(fmt::format("tried: {}", controller), "animators.yaml"));
        stage.play("unit: {at: [1, 0, 0], Listener: , ModelView: {model: ogre}, Animator: {controller: tried}}");
        return stage.get<Animator>("unit");
    }

    Stage<Listener> stage;
};

TEST_F(Animating, ATroopWalksWhileItMovesAndStrikesOncePerTrigger) {
    stage.play("unit: {Animator: {controller: troop}, children: {body: {ModelView: {model: ogre}}}}");
    Animator& troop = stage.get<Animator>("unit");
    // No flag is set: the walk comes from the movement alone, 0.08 in each frame.
    for (int step = 0; step < 20; ++step) {
        stage.object("unit").setPosition({0, 0, 0.08F * static_cast<float>(step)});
        stage.frames(1);
    }
    EXPECT_EQ(troop.stateName(), "walk");

    // At speed 0 the trigger is still taken, but the attack cannot end, even in 3 seconds.
    troop.speed = 0;
    troop.setTrigger("attak");
    stage.wait(3);
    EXPECT_EQ(troop.stateName(), "attack");
    troop.speed = 1;
    stage.wait(1.5);
    EXPECT_EQ(troop.stateName(), "idle");
}

TEST_F(Animating, EventsComeOncePerPlayEvenAtEitherEndOfAClip) {
    Animator& animator = start(R"({
  states: {rest: , once: , again: },
  transitions: [{to: once, trigger: go}, {from: once, to: rest, after: 1}, {to: again, if: [looping, not tired]}],
  clips: {once: {length: .2, events: [{at: 0, call: hear, with: a}, {at: 1, call: hear, with: z}]},
          again: {length: .2, loop: true, events: [{at: .5, call: hear, with: o}]}}})");
    animator.setTrigger("go");
    stage.wait(1);
    animator.setFlag("looping", true);
    // 0.6 seconds hold three rounds of the 0.2 second loop, each with one "o" at its middle. The
    // flag "tired" was never set, so "not tired" holds.
    stage.wait(0.6);
    EXPECT_EQ(stage.get<Listener>("unit").heard, "azooo");
}

TEST_F(Animating, ALayerMovesOnlyItsLimbsAndOnlyWithWeight) {
    Animator& animator = start("{states: {still: }, layers: [{weight: 0, limbs: [armR], states: {none: , smash: }}]}");
    const ModelView& view = stage.get<ModelView>("unit");
    const Vec3 hand = view.limbPosition("handR");
    const Vec3 head = view.limbPosition("head");
    // Layer 1 is the first one listed under "layers". At weight 0 its state runs, but the hand
    // stays exactly where it was.
    animator.play("smash", 1);
    stage.wait(0.16);
    EXPECT_TRUE(animator.isIn("smash", 1));
    EXPECT_EQ(view.limbPosition("handR"), hand);

    // The new weight shows at once, with no frame in between.
    animator.setLayerWeight(1, 1);
    EXPECT_GT(view.limbPosition("handR").y, hand.y + 1);
    EXPECT_EQ(view.limbPosition("head"), head);
}

TEST_F(Animating, AClipMovesItsOwnObjectFromItsRestAndThenLetsGo) {
    start("{states: {arrive: }, clips: {arrive: {keys: {self: {move: [[0, 10, 0], 0], linear: true}}}}}");
    Object& unit = stage.object("unit");
    // The keys are offsets from the unit's own place at (1, 0, 0): half way from 10 down to 0
    // gives y 5.
    stage.wait(0.48);
    EXPECT_LT(glm::distance(unit.position(), Vec3(1, 5, 0)), 0.01F);
    stage.wait(1);
    EXPECT_EQ(unit.position(), Vec3(1, 0, 0));
    // Once the clip is over it no longer writes the position, so the unit stays where it is put.
    unit.setPosition({9, 0, 0});
    stage.wait(1);
    EXPECT_EQ(unit.position(), Vec3(9, 0, 0));
}

}  // namespace
}  // namespace korvane

/*
 * Feeds YAML text to a stage as templates and scenes, then checks the components built from it or
 * the error that the text must raise. Reward and Chest exist to be filled: together they hold
 * plain values, a nested struct, references, a template and an event, reached under the names
 * given in their describe functions. Templates are defined before the scene that uses them is
 * played.
 */
#include "engine/scene/event.h"
#include "engine/stage.h"

namespace korvane {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

struct Reward {
    // An omitted "coins" fails the load, which the case with an empty reward relies on.
    static void describe(Description<Reward>& type) { type.field("coins", &Reward::coins).required(); }
    int coins = 0;
};

struct Chest final : Component {
    static void describe(Description<Chest>& type) {
        type.field("label", &Chest::label);
        type.field("reward", &Chest::reward);
        type.field("gems", &Chest::gems);
        type.field("next", &Chest::next);
        type.field("slots", &Chest::slots);
        type.field("drop", &Chest::drop);
        type.field("onOpen", &Chest::onOpen);
        // An event's "call" finds the method under this name.
        type.method("add", &Chest::add);
    }
    void add(int more) { gems += more; }

    std::string label;
    Reward reward;
    int gems = 0;
    // The text names an object, and the reference goes to its Chest: a missing object and one
    // without a Chest are separate errors.
    Ref<Chest> next;
    std::vector<Ref<Object>> slots;
    TemplateRef drop;
    Event onOpen;
};

TEST(Content, InheritsRepeatsAndFillsIn) {
    Stage<Chest> stage;
    stage.define(R"(
box:
  with: {worth: 1, prize: {coins: $worth}}
  Chest: {label: $name of $worth, reward: $prize, gems: $(item.gems|7), slots: lid}
  children: {lid: {}, lock: {}}
open-box: {like: box, layer: 4, children: {lock: removed}}
)");
    stage.play(R"(
shelf:
  with: {kinds: {small: {gems: 2}, broken: {skip: true}, big: {}}}
  Chest: {slots: {each: [big, small], value: $key/lid}}
  children:
    $key: {each: $kinds, unless: $(item.skip|), like: open-box, with: {worth: $number}}
)");
    const Chest& big = stage.get<Chest>("big");
    // The entry "broken" is left out by its "skip", so three kinds make two children.
    EXPECT_EQ(stage.object("shelf").childCount(), 2);
    // $number still counts the skipped entry: "big" is third, so its worth is 3, which reaches
    // both the label and, through $prize, the coins.
    EXPECT_EQ(big.label, "big of 3");
    EXPECT_EQ(big.reward.coins, 3);
    // The entry for "big" gives no gems, so the fallback after the bar applies.
    EXPECT_EQ(big.gems, 7);
    EXPECT_EQ(stage.get<Chest>("small").gems, 2);
    // open-box removes the lock, which leaves the lid as the only child.
    EXPECT_THAT(big.object().children(), ElementsAre(big.slots.at(0)));
    // The layer is written on the box alone, and the lid takes it over.
    EXPECT_EQ(big.slots[0]->layer(), 4);
    // The order is that of the list [big, small], not that of the kinds.
    EXPECT_THAT(stage.get<Chest>("shelf").slots, ElementsAre(big.slots[0], stage.get<Chest>("small").slots[0]));
}

TEST(Content, EventsCallWhatTheyAreWiredTo) {
    Stage<Chest> stage;
    // Without "on", the call goes to the object's own components. Arguments may be a single value
    // or a list, and a hidden object can be a target too.
    stage.play(R"(
a: {Chest: {onOpen: [{on: b, call: Chest.add, args: 5}, {call: add, args: [1]}, {on: glow, call: show}]}}
b: {Chest: {}, children: {glow: {hidden: true}}}
)");
    stage.get<Chest>("a").onOpen();
    EXPECT_EQ(stage.get<Chest>("a").gems, 1);
    EXPECT_EQ(stage.get<Chest>("b").gems, 5);
    EXPECT_TRUE(stage.scene().find("glow"));
}

TEST(Content, MistakesFailAtLoadWithFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"Crate: {}", "no component 'Crate'"},           {"Chest: {colour: red}", "no field 'colour'"},
        {"Chest: {gems: many}", "whole number"},         {"Chest: {reward: {}}", "needs the field 'coins'"},
        {"Chest: {next: nobody}", "no object 'nobody'"}, {"Chest: {next: plain}", "has no Chest"},
        {"Chest: {slots: twin}", "several objects"},     {"Chest: {drop: gold}", "no template 'gold'"},
        {"Chest: {gems: $luck}", "no variable 'luck'"},  {"Chest: {onOpen: {call: add}}", "no method 'add'"},
        {"like: nothing", "no template 'nothing'"},
    };
    for (const auto& [line, problem] : cases) {
        Stage<Chest> stage;
        // The faulty text always lands on the third line. "plain" serves as an object without a
        // Chest and holds two objects named "twin".
        const std::string roots = fmt::format("plain: {{children: {{twin: {{each: 2}}}}}}\nbad:\n  {}\n", line);
        EXPECT_THAT([&] { stage.play(roots); },
                    ThrowsMessage<ContentError>(AllOf(HasSubstr("scene.yaml:3"), HasSubstr(problem))));
    }
}

TEST(Content, LoopsAreRefused) {
    Stage<> stage;
    stage.define("hen: {like: egg}\negg: {like: hen}\ndoll: {children: {inner: {like: doll}}}");
    EXPECT_THAT([&] { stage.play("a: {like: hen}"); }, ThrowsMessage<ContentError>(HasSubstr("templates.yaml:2")));
    EXPECT_THAT([&] { stage.play("a: {like: doll}"); }, ThrowsMessage<ContentError>(HasSubstr("templates.yaml:3")));
}

}  // namespace
}  // namespace korvane

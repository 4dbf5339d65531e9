#include "engine/stage.h"

namespace korvane {
namespace {

/// A plain class that a component holds by value, and that names its own fields and methods.
class Tally {
public:
    static void describe(Description<Tally>& type) {
        type.field("step", &Tally::step);
        type.state("total", &Tally::total);
        type.method("add", &Tally::add);
        type.method("addSoon", &Tally::addSoon);
    }

    void add(int times) { total += step * times; }
    Routine addSoon() {
        co_await seconds(1);
        add(1);
    }

    int step = 1;
    int total = 0;
};

class Keeper final : public Component {
public:
    static void describe(Description<Keeper>& type) {
        type.field("label", &Keeper::label);
        type.topic(&Keeper::tally);
    }

    std::string label;
    int before = 0;  ///< Lies just before the topic, where a field missing its member would land.
    Tally tally;
};

std::string textOf(const Keeper& keeper, std::string_view field) {
    return keeper.type().findField(field)->text(&static_cast<Component&>(const_cast<Keeper&>(keeper)));
}

TEST(Topics, AreSetReadAndCalledByNameThroughTheComponentThatHoldsThem) {
    Stage<Keeper> stage;
    stage.play("{one: {Keeper: {label: first, step: 3}}, two: {Keeper: {step: 5}}}");
    const Keeper& one = stage.get<Keeper>("one");
    const Keeper& two = stage.get<Keeper>("two");
    EXPECT_EQ(one.label, "first");
    EXPECT_EQ(one.before, 0);
    EXPECT_EQ(one.tally.step, 3);
    EXPECT_EQ(two.tally.step, 5);

    stage.object("one").send("add", 2);
    EXPECT_EQ(one.tally.total, 6);
    EXPECT_EQ(two.tally.total, 0);
    EXPECT_EQ(textOf(one, "total"), "6");

    // A routine of the topic runs, and ends, with its holder.
    stage.object("one").send("addSoon");
    stage.object("two").send("addSoon");
    stage.object("two").remove();
    stage.wait(1.5);
    EXPECT_EQ(one.tally.total, 9);
    EXPECT_FALSE(stage.scene().find("two"));
}

TEST(Topics, HoldNoMethodsWhenDescribedAlone) {
    EXPECT_THROW(
        {
            TypeInfo info;
            Description<Tally>(info).base<Tally>();
        },
        std::logic_error);
}

}  // namespace
}  // namespace korvane

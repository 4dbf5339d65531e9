/*
 * Each test writes a small scene as text, plays it on the shipped content and feeds it input
 * events, then compares screen areas, control states or recorded calls with exact values. Buttons
 * and text fields in those scenes are wired to one recording component under the root, so the
 * order of its lines shows which widgets reacted and when. Every event is followed by a frame, so
 * a gesture unfolds over several frames and its steps must stay in sequence.
 */
#include "engine/ui/interface.h"

#include "engine/input/controls.h"
#include "engine/input/input.h"
#include "engine/scene/screen.h"
#include "engine/stage.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/overlay.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_field.h"

namespace korvane {
namespace {

using testing::ElementsAre;

/// Writes down the calls that content wires to it.
class Diary final : public Component {
public:
    static void describe(Description<Diary>& type) { type.method("note", &Diary::note); }
    void note(std::string line) { lines.push_back(std::move(line)); }

    std::vector<std::string> lines;
};

/// The screen is the size of the layout, so screen points are layout units.
class Widgets : public testing::Test, public Stage<Diary> {
public:
    void show(std::string_view children) {
        // The size has to be set before the scene is played, because playing already runs a frame.
        app.service<Screen>().size = {1080, 1920};
        // Doubled braces are literal to the formatter; the children arrive as an argument, so
        // tests write theirs singly.
        play(fmt::format("diary: {{Canvas: {{}}, Diary: {{}}, children: {{{}}}}}", children));
    }
    Vec4 corners(std::string_view name) {
        const Area area = interface.screenArea(object(name));
        // Left, bottom, right, top, with y growing upwards; rounding lets tests compare whole
        // numbers exactly.
        return glm::round(Vec4(area.min, area.max));
    }
    Vec2 center(std::string_view name) { return interface.screenArea(object(name)).center(); }
    void feed(Input::AnyEvent event) {
        app.service<Input>().feed(std::move(event));
        frames(1);
    }
    void swipe(Vec2 from, Vec2 way, int steps = 10) {
        feed(Input::PointerEvent{from, true});
        // With zero steps the loop is skipped, so a tap never divides by zero and is just a press
        // and a release at one point.
        for (int i = 1; i <= steps; ++i) feed(Input::PointerEvent{from + way * float(i) / float(steps), true});
        feed(Input::PointerEvent{from + way, false});
    }
    void tap(std::string_view name) { swipe(center(name), Vec2(0), 0); }
    void press(const std::string& key) {
        feed(Input::KeyEvent{key, true});
        feed(Input::KeyEvent{key, false});
    }
    // Reading also empties the diary, so each check covers only the calls since the previous one.
    std::vector<std::string> notes() { return std::exchange(get<Diary>("diary").lines, {}); }

    Interface& interface = app.service<Interface>();
};

TEST_F(Widgets, BoxesFollowTheirAnchorsAndKeepWhatCodeMoved) {
    show(R"(corner: {at: [-10, -20], Box: {anchor: top-right, size: [100, 50]}},
            bar: {Box: {anchor: bottom, fillX: [40, 60], size: [0, 200]}, children: {
                half: {Box: {fill: 10, span: [0.5, 0, 1, 1]}}}})");
    EXPECT_EQ(corners("corner"), Vec4(970, 1850, 1070, 1900));
    // The bar spans x 40 to 1020, so its right half starts at 530; the inset of 10 on every side
    // gives 540 to 1010.
    EXPECT_EQ(corners("half"), Vec4(540, 10, 1010, 190));

    object("corner").setPosition({1000, 1900, 0});
    app.service<Screen>().size = {1000, 960};  // Half the scale, and wider than the layout.
    // The move left the corner 80 short of the right edge. At half scale the layout is 2000 wide,
    // so its right side is at (2000 - 80) / 2 = 960.
    EXPECT_EQ(corners("corner"), Vec4(910, 925, 960, 950));
    EXPECT_EQ(corners("bar"), Vec4(20, 0, 970, 100));

    object("corner").setParent(object("bar"));
    // A new parent leaves the area on the screen unchanged.
    EXPECT_EQ(corners("corner"), Vec4(910, 925, 960, 950));
}

TEST_F(Widgets, LayoutsGrowWithTheirChildrenAndText) {
    show(
        R"(list: {Box: {anchor: top, size: [400, 0]}, Stack: {spacing: 10, padding: 20, across: stretch, fit: true}, children: {
                grid: {Box: {}, Grid: {cell: 100, spacing: 20, fit: true}, children: {cell$number: {each: 4, Box: {}}}},
                words: {Box: {}, Label: {text: short, fit: height}},
                last: {Box: {}}}})");
    // The padded list is 360 wide and three cells take 340, so the fourth starts a second row,
    // centred with 10 to spare on the left.
    EXPECT_EQ(corners("cell4"), Vec4(370, 1680, 470, 1780));
    const float before = corners("last").y;

    object("cell1").hide();
    // Three cells fit in one row, so the grid loses a cell and a spacing: 100 + 20.
    EXPECT_EQ(corners("last").y, before + 120);
    get<Label>("words").setText("so many words that they need several lines of the list");
    EXPECT_LT(corners("last").y, before + 120 - 40);
    EXPECT_EQ(corners("list").y, corners("last").y - 20);
}

TEST_F(Widgets, ATapGoesToTheTopmostButtonThatCanTakeIt) {
    show(R"(slot: {like: blue-button, Button: {onClick: {on: diary, call: note, args: slot}}, children: {
                card: {like: gold-button, Button: {onClick: {on: diary, call: note, args: card}}}}},
            notice: {like: dialog, hidden: true})");
    tap("card");
    swipe(center("card"), {0, 400});
    get<Button>("card").interactable = false;
    tap("card");
    get<Button>("card").setEnabled(false);
    tap("card");
    // Four gestures leave two notes: the plain tap reaches the card, and just one of the later
    // three reaches the slot beneath it.
    EXPECT_THAT(notes(), ElementsAre("card", "slot"));

    object("diary").child("notice")->show();
    tap("slot");
    EXPECT_THAT(notes(), ElementsAre());
    // The tap aimed at the slot neither reached it nor closed the dialog.
    EXPECT_THAT(interface.tappable(), ElementsAre(scene().find("outside"), scene().find("btn_close")));
    tap("btn_close");
    EXPECT_FALSE(scene().find("notice"));
}

TEST_F(Widgets, NestedScrollViewsShareDragsByDirection) {
    show(R"(pager: {Box: {fill: 0}, ScrollView: {content: pages, horizontal: true}, children: {
                pages: {Box: {anchor: left, size: [3000, 1920]}, children: {
                    list: {like: scroll-list, at: [100, 0], Box: {anchor: left}, children: {content: {children: {
                        row$number: {each: 20, like: blue-button, Button: {onClick: {on: diary, call: note, args: $name}}}}}}}}}}})");
    EXPECT_FALSE(interface.tapPoint(object("row8"))) << "on the screen, but clipped";
    const Vec2 start = center("row4");
    swipe(start, {0, 200});
    const float released = center("row4").y;
    wait(4);
    EXPECT_GT(center("row4").y, released + 100) << "glides on";
    // The vertical drag moved the list alone; the horizontal pager around it stayed put.
    EXPECT_EQ(center("row4").x, start.x);

    swipe(start, {0, -1500});
    wait(3);
    EXPECT_EQ(center("row4"), start) << "springs back";
    swipe(start, {-200, 0});
    EXPECT_LT(center("row4").x, start.x - 100);
    // All three drags began on a row's button, yet none counted as a click.
    EXPECT_THAT(notes(), ElementsAre());

    // Position 0 is the pager's starting place but the list's far end, where row20 can be tapped;
    // the wheel then brings row4 back.
    get<ScrollView>("pager").setPosition(0);
    get<ScrollView>("list").setPosition(0);
    tap("row20");
    EXPECT_THAT(notes(), ElementsAre("row20"));
    feed(Input::WheelEvent{100});
    EXPECT_EQ(center("row4"), start);
}

TEST_F(Widgets, ATextFieldEditsWholeLettersWithinItsLimit) {
    show(R"(name: {like: text-field, TextField: {limit: 4, onSubmit: {on: diary, call: note, args: submit},
                                                 onEndEdit: {on: diary, call: note, args: end}}},
            pin: {like: text-field, at: [0, 300], TextField: {allowed: "0123456789", masked: true}})");
    // No field has been tapped yet, so this text goes nowhere.
    feed(Input::TextEvent{"lost"});
    tap("name");
    feed(Input::TextEvent{"añ\n€bc"});
    // The line break is dropped and the limit counts letters, not bytes: these four take seven
    // bytes in UTF-8, and the c no longer fits.
    EXPECT_EQ(get<TextField>("name").text(), "añ€b");
    // Backspace removes the € before the cursor and delete the ñ after it, leaving the cursor
    // between a and b.
    for (const char* key : {"left", "backspace", "left", "delete"}) press(key);
    // This byte is not valid UTF-8 and must add nothing; the é that follows lands between a and b.
    feed(Input::TextEvent{"\xff"});
    feed(Input::TextEvent{"é"});
    press("return");
    feed(Input::TextEvent{"x"});
    EXPECT_EQ(get<TextField>("name").text(), "aéb");

    tap("name");
    tap("pin");
    feed(Input::TextEvent{"1a2"});
    // Return submits and then ends the edit, so the x was ignored; moving to the other field ends
    // the second edit without submitting.
    EXPECT_THAT(notes(), ElementsAre("submit", "end", "end"));
    EXPECT_EQ(get<TextField>("pin").text(), "12");
    EXPECT_EQ(object("pin").child("value")->get<Label>()->text(), "**");
}

TEST_F(Widgets, ScreenControlsAndKeysWorkTheSameAxesAndButtons) {
    show("stick: {like: joystick}, jump: {like: screen-key, at: [0, 500]}");
    Controls& controls = app.service<Controls>();
    feed(Input::PointerEvent{center("stick"), true});
    feed(Input::PointerEvent{center("stick") + Vec2(-300, 400), true});
    // The pull is 500 long, so its direction is (-0.6, 0.8).
    EXPECT_FLOAT_EQ(controls.axis("Horizontal"), -0.6F);
    feed(Input::PointerEvent{Vec2(0), false});
    feed(Input::KeyEvent{"w", true});
    EXPECT_EQ(Vec2(controls.axis("Horizontal"), controls.axis("Vertical")), Vec2(0, 1));

    feed(Input::PointerEvent{center("jump"), true});
    EXPECT_TRUE(controls.pressed("Jump"));
    // A press is reported for one frame only, while holding lasts.
    frames(1);
    EXPECT_TRUE(controls.held("Jump") && !controls.pressed("Jump"));
    object("jump").hide();
    // Hiding the key lets go of the button at once, without a frame and with the pointer still
    // down.
    EXPECT_FALSE(controls.held("Jump"));
}

TEST_F(Widgets, AnOverlayButtonLastsWhileItIsAskedFor) {
    show("");
    int taps = 0;
    const auto ask = [&] { taps += app.service<Overlay>().button({0, 200, 100, 30}, "Save"); };
    ask();
    // One overlay unit is two screen points here, and y counts down from the top: 1920 - 2 * 200 =
    // 1520 is the upper edge.
    EXPECT_EQ(corners("Save"), Vec4(0, 1460, 200, 1520));
    // The button must be asked for again after each frame; the extra frame after the release shows
    // that one tap is not reported twice.
    for (const bool down : {true, false, false}) {
        feed(Input::PointerEvent{center("Save"), down});
        ask();
    }
    EXPECT_EQ(taps, 1);
    frames(2);
    EXPECT_FALSE(scene().find("Save"));
}

}  // namespace
}  // namespace korvane

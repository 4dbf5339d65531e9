/*
 * Plays small scenes of menu components, feeds them touches, pointer events or axis values, lets
 * time pass and compares where the objects rest and what the label reads. The fixture is at once a
 * gtest fixture and a Stage, so a test calls play, object, get and wait as its own members. A
 * scene must be played before its objects can be looked up by name.
 */
#include "collection/widgets/grid_move.h"
#include "collection/widgets/inventory.h"
#include "collection/widgets/page_snap.h"
#include "engine/input/controls.h"
#include "engine/input/input.h"
#include "engine/stage.h"
#include "engine/ui/label.h"

namespace korvane {
namespace {

class MenuWidgets : public testing::Test, public Stage<DragHandeler, GridMove, Inventory, Slot, gridsnap> {
public:
    // Presses on the item, moves to the target with the button held, then releases there. The
    // frame after each event keeps the three apart.
    void drag(std::string_view item, std::string_view target) {
        const Vec2 to = object(target).position();
        for (const auto& event : {Input::PointerEvent{object(item).position(), true}, {to, true}, {to, false}}) {
            app.service<Input>().feed(event);
            frames(1);
        }
    }
};

TEST_F(MenuWidgets, CellsSnapWithHalvesToEvenAndTheMiddleOneGrows) {
    play(
        R"(view: {like: canvas, children: {strip: {Box: {size: 100}, ScrollView: {content: cells, horizontal: true}, children: {
                cells: {Box: {}, Grid: {cell: 100, columns: 5}, gridsnap: {}, children: {cell$index: {each: 5, Box: {}}}}}}}})");
    // Cells are 100 wide: 150 is 1.5 cells and goes to 2, -250 is -2.5 and goes to -2. But -350 is
    // expected at -300, not at the even -400.
    const std::pair<float, float> cases[] = {{-250, -200}, {-350, -300}, {40, 0}, {150, 200}};
    for (const auto& [released, rest] : cases) {
        object("cells").setLocalPosition({released, 0, 0});
        get<gridsnap>("cells").touchUp();
        wait(2);
        EXPECT_EQ(object("cells").localPosition().x, rest) << released;
    }
    // The last case left the strip at 200, where cell0 is the grown one.
    EXPECT_NEAR(object("cell0").localScale().x, 1.4, 0.01);
    EXPECT_NEAR(object("cell2").localScale().x, 1, 0.01);
}

TEST_F(MenuWidgets, AStepIsFinishedAndATieGoesToTheVerticalAxis) {
    play(R"({ground: {GridMove: {gridSize: 2}}, upright: {GridMove: {gridOrientation: Vertical}},
             free: {GridMove: {allowDiagonals: true}}})");
    // The second pass lets go of both axes, yet a step already begun must run to its end.
    for (const float tilt : {0.5F, 0.F}) {
        app.service<Controls>().setAxis("Horizontal", -tilt);
        app.service<Controls>().setAxis("Vertical", tilt);
        wait(0.2);
    }
    EXPECT_LT(object("free").position().z, 0.9F) << "slower on the diagonal";
    wait(1);
    EXPECT_EQ(object("ground").position(), Vec3(0, 0, 2));
    EXPECT_EQ(object("upright").position(), Vec3(0, 1, 0));
    EXPECT_EQ(object("free").position(), Vec3(-1, 0, 1));
}

TEST_F(MenuWidgets, ItemsAreDroppedIntoEmptySlotsOnly) {
    define("item: {Box: {}, Picture: {}, DragHandeler: {}}");
    play(
        R"(bag: {like: canvas, Inventory: {slots: slots, inventoryText: list}, children: {list: {like: label}, slots: {children: {
                first: {at: [-200, 0], Box: {}, Slot: {}, children: {A: {like: item}}},
                second: {Box: {}, Slot: {}, children: {B: {like: item}}},
                third: {at: [200, 0], Box: {}, Slot: {}}}}}})");
    // B fills the second slot, so A returns to its own and the list stays as it was.
    drag("A", "second");
    EXPECT_EQ(object("A").position(), object("first").position());
    EXPECT_EQ(get<Label>("list").text(), " - A - B - ");
    // The list follows the order of the slots, and the emptied first slot adds nothing.
    drag("A", "third");
    EXPECT_EQ(get<Label>("list").text(), " - B - A - ");
}

}  // namespace
}  // namespace korvane

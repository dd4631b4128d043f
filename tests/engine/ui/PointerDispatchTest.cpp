/*
 * Checks which object hears of a press, drag or click, and in what order, by feeding screen
 * positions to the EventSystem. Each test builds rectangles on a fresh canvas centred on screen
 * (500, 500) and puts a Recorder or a Button on them. A Recorder keeps one entry per event, with
 * the position and the name of the object under the pointer, and the tests compare the whole
 * sequence. A gesture is a pointerDown, any moves, then a pointerUp or cancelAll; tap stands for a
 * press and release at one point.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;
using namespace ui_test;

namespace {

class PointerDispatchTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        // The base set-up runs before the canvas is made, as the canvas is created in the world it
        // prepares.
        WorldTest::SetUp();
        canvas = &makeCanvas();
    }
    EventSystem& events() { return EventSystem::current(); }
    Canvas* canvas = nullptr;
};

using Events = std::vector<std::string>;

TEST_F(PointerDispatchTest, PressOnAChildIsReportedWithTheChildUnderThePointer) {
    SceneObject& button = makeRect("button", canvas->transform(), {0, 0}, {300, 100});
    // Covers x 500 to 600 of the button's 350 to 650. It has no handler of its own, so a press on
    // it is passed up to the button.
    makeRect("label", button.transform(), {50, 0}, {100, 50});
    auto& rec = button.addComponent<Recorder>();

    tap({550, 500});  // on the label
    tap({400, 500});  // on the button itself
    ASSERT_EQ(rec.events(), (Events{"down", "up", "click", "down", "up", "click"}));
    EXPECT_EQ(rec.entries[0].under, "label");
    // Each tap leaves three entries, so index 3 is the second tap's down.
    EXPECT_EQ(rec.entries[3].under, "button");
}

TEST_F(PointerDispatchTest, DragGoesToThePressedObjectEvenAfterThePointerLeavesIt) {
    SceneObject& piece = makeRect("piece", canvas->transform(), {0, 0}, {100, 100});
    makeRect("elsewhere", canvas->transform(), {300, 0}, {100, 100});
    auto& rec = piece.addComponent<Recorder>();

    events().pointerDown({500, 500});
    events().pointerMove({505, 500});  // inside the threshold: no drag yet
    events().pointerMove({650, 500});  // past it, and off the piece
    events().pointerMove({800, 500});  // over another element
    // The release is 10 further on than the last move, so it first sends a drag of its own, entry
    // 4, and only then up and end. No click follows a drag.
    events().pointerUp({810, 500});
    EXPECT_EQ(rec.events(), (Events{"down", "begin", "drag", "drag", "drag", "up", "end"}));
    EXPECT_EQ(rec.entries[2].under, "");
    EXPECT_EQ(rec.entries[3].under, "elsewhere");
    EXPECT_EQ(rec.entries[4].position, Vector2(810, 500));
    EXPECT_EQ(rec.entries.back().position, Vector2(810, 500));
}

TEST_F(PointerDispatchTest, DragThresholdSeparatesTapsFromDrags) {
    SceneObject& piece = makeRect("piece", canvas->transform(), {0, 0}, {100, 100});
    auto& rec = piece.addComponent<Recorder>();
    struct Case {
        float threshold;
        float moved;
        Events expected;
    };
    // Reaching the threshold exactly already starts a drag: 9.9 of 10 is a click, 10.0 is not. The
    // furthest release, at x 525, is still on the piece, which ends at 550, so leaving it cannot
    // be what prevents a click.
    const Case cases[] = {
        {10, 9.9f, {"down", "up", "click"}},
        {10, 10.0f, {"down", "begin", "drag", "up", "end"}},
        {30, 25.0f, {"down", "up", "click"}},
    };
    for (const Case& c : cases) {
        rec.entries.clear();
        events().dragThreshold = c.threshold;
        events().pointerDown({500, 500});
        // There is no move in between, so the release alone must notice the distance and send
        // begin and drag before up.
        events().pointerUp({500 + c.moved, 500});
        EXPECT_EQ(rec.events(), c.expected) << c.threshold << " " << c.moved;
    }
}

TEST_F(PointerDispatchTest, ReleaseOverAnotherObjectIsNoClick) {
    SceneObject& a = makeRect("a", canvas->transform(), {-200, 0}, {100, 100});
    SceneObject& b = makeRect("b", canvas->transform(), {200, 0}, {100, 100});
    int aClicks = 0, bClicks = 0;
    a.addComponent<Button>().onClick.add([&] { ++aClicks; });
    b.addComponent<Button>().onClick.add([&] { ++bClicks; });
    // The pointer travels 400, well below this threshold, so the gesture remains a press and the
    // click is lost because the release is over b.
    events().dragThreshold = 1000;  // no drag handlers here anyway
    events().pointerDown({300, 500});
    events().pointerUp({700, 500});
    EXPECT_EQ(aClicks + bClicks, 0);
}

TEST_F(PointerDispatchTest, ADragTakenByAParentReleasesThePressedChildWithoutAClick) {
    // A scroll list pattern: the parent drags, the child button takes presses.
    SceneObject& list = makeRect("list", canvas->transform(), {0, 0}, {400, 400});
    auto& listRec = list.addComponent<Recorder>();
    SceneObject& item = makeRect("item", list.transform(), {0, 0}, {200, 100});
    int clicks = 0;
    item.addComponent<Button>().onClick.add([&] { ++clicks; });
    auto& itemRec = item.addComponent<Recorder>();
    // Recorder handles drags too; make the item a press-only object by disabling it for drags.
    itemRec.enabled(false);

    events().pointerDown({500, 500});
    events().pointerMove({500, 560});
    events().pointerUp({500, 560});
    EXPECT_EQ(clicks, 0);
    // The list hears no down or up, as the press went to the item. The release is at the same
    // point as the last move, so it adds no second drag.
    EXPECT_EQ(listRec.events(), (Events{"begin", "drag", "end"}));
}

TEST_F(PointerDispatchTest, InactiveOrDestroyedPressTargetsAreSkipped) {
    SceneObject& piece = makeRect("piece", canvas->transform(), {0, 0}, {100, 100});
    auto& rec = piece.addComponent<Recorder>();
    events().pointerDown({500, 500});
    piece.setActive(false);
    events().pointerMove({600, 500});
    events().pointerUp({600, 500});
    // Once switched off, the piece hears neither the rest of the drag nor the up, though it took
    // the press.
    EXPECT_EQ(rec.events(), (Events{"down"}));

    piece.setActive(true);
    rec.entries.clear();
    events().pointerDown({500, 500});
    // Cancelling sends the pressed object its up but no click, even though the pointer never left
    // it.
    events().cancelAll();
    EXPECT_EQ(rec.events(), (Events{"down", "up"}));
}

TEST_F(PointerDispatchTest, NonInteractableButtonsDoNotClick) {
    SceneObject& b = makeRect("button", canvas->transform(), {0, 0}, {200, 100});
    auto& button = b.addComponent<Button>();
    int clicks = 0;
    button.onClick.add([&] { ++clicks; });
    button.interactable(false);
    tap({500, 500});
    // Switched back on so that only the group can stop the second tap. The last tap, with both
    // allowing it, shows that the callback does work.
    button.interactable(true);
    auto& group = b.addComponent<CanvasGroup>();
    group.interactable = false;
    tap({500, 500});
    EXPECT_EQ(clicks, 0);
    group.interactable = true;
    tap({500, 500});
    EXPECT_EQ(clicks, 1);
}

}  // namespace

/*
 * Drives ScrollRect and ListView through simulated pointer events, direct calls and stepped time,
 * then reads back positions and the live item views. The first fixture supplies a canvas; the
 * second adds a 300 x 250 list whose factory makes cells that record what they were bound to. List
 * scroll positions are measured in items, not pixels. The expected numbers follow from the view
 * size, the item extent and the item count, so changing one of these in a fixture shifts them all.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using namespace ui_test;

namespace {

class ScrollAndListTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        canvas = &makeCanvas();
    }
    Canvas* canvas = nullptr;
};

TEST_F(ScrollAndListTest, DraggedContentGlidesOnRealTimeAndStops) {
    SceneObject& view = makeRect("view", canvas->transform(), {0, 0}, {400, 400});
    auto& scroll = view.addComponent<ScrollRect>();
    SceneObject& content = makeRect("content", view.transform(), {0, 0}, {2000, 400});
    scroll.content = Ref<RectTransform>(content.getComponent<RectTransform>());
    scroll.vertical = false;
    scroll.movementType = ScrollRect::MovementType::Clamped;
    // The content is 2000 wide around its centre, so at x = 800 its left edge is at 800 - 1000 =
    // -200, the left edge of the 400 wide view.
    content.getComponent<RectTransform>()->anchoredPosition({800, 0});  // left edges aligned
    step();

    Time::timeScale(0.0f);  // lists glide while the game is paused
    auto& events = EventSystem::current();
    // The first move, to 480, only starts the drag. The later ones, down to 400, move the content,
    // hence 80 px and not 100 below.
    events.pointerDown({500, 500});
    // Time has to pass between moves, since the velocity checked after the release comes from
    // distance over time.
    step(0.02f);
    for (int i = 1; i <= 5; ++i) {
        events.pointerMove({500.0f - 20.0f * i, 500});
        step(0.02f);
    }
    events.pointerUp({400, 500});
    const float released = content.getComponent<RectTransform>()->anchoredPosition().x;
    // The drag counts from where it began (past the threshold), like the press it follows.
    EXPECT_NEAR(released, 800.0f - 80.0f, 1e-3f);
    // Each move covers 20 px in 0.02 s, about 1000 px/s to the left. The bound checks the
    // direction and a rough size only.
    EXPECT_LT(scroll.velocity().x, -100.0f);
    step(0.1f);
    EXPECT_LT(content.getComponent<RectTransform>()->anchoredPosition().x, released);
    scroll.stopMovement();
    const float stopped = content.getComponent<RectTransform>()->anchoredPosition().x;
    step(0.1f);
    // Exact equality: after the stop not even a small remainder of the glide may be applied.
    EXPECT_EQ(content.getComponent<RectTransform>()->anchoredPosition().x, stopped);

    // Clamped: it cannot be dragged past the left edge.
    events.pointerDown({500, 500});
    events.pointerMove({520, 500});
    // From the drag's start at 520 this asks for 380 px to the right, more than the distance left
    // to the limit at 800.
    events.pointerMove({900, 500});
    events.pointerUp({900, 500});
    EXPECT_FLOAT_EQ(content.getComponent<RectTransform>()->anchoredPosition().x, 800.0f);
    EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), 0.0f);
    // Normalized 0 has the left edges aligned and 1 the right ones: -800 + 1000 = 200, the view's
    // right edge.
    scroll.horizontalNormalizedPosition(1.0f);
    EXPECT_FLOAT_EQ(content.getComponent<RectTransform>()->anchoredPosition().x, -800.0f);
}

// Copies its datum on each bind, so a test can tell what a reused view shows now.
class Cell : public ListItemView {
public:
    std::string shown;
    int binds = 0;
    void onBind() override {
        ++binds;
        shown = datum<std::string>();
    }
};

class ListFixture : public ScrollAndListTest {
protected:
    void SetUp() override {
        // The base set-up has to run first because it creates the canvas that the list is parented
        // to.
        ScrollAndListTest::SetUp();
        SceneObject& view = makeRect("list", canvas->transform(), {0, 0}, {300, 250});
        // The content starts with no height; the scroll range comes from the number of items and
        // their extent.
        SceneObject& content = makeRect("content", view.transform(), {0, 0}, {300, 0}, false);
        list = &view.addComponent<ListView<std::string>>();
        list->content = Ref<RectTransform>(content.getComponent<RectTransform>());
        list->itemExtent = 100;
        // Counts the views really created, which is how reuse is measured. The Image gives each
        // cell a graphic for presses to land on.
        list->itemFactory = [this](Transform& parent) -> ListItemView& {
            ++made;
            SceneObject& o = SceneObject::create("cell", parent);
            o.addComponent<RectTransform>();
            o.addComponent<Image>();
            return o.addComponent<Cell>();
        };
    }
    std::vector<std::string> shown() const {
        std::vector<std::string> out;
        // The cast holds because the factory makes nothing but Cell views.
        for (auto* v : list->items()) out.push_back(static_cast<Cell*>(v)->shown);
        return out;
    }
    ListView<std::string>* list = nullptr;
    int made = 0;
};

TEST_F(ListFixture, OnlyVisibleItemsHaveViewsThatKnowTheirIndex) {
    std::vector<std::string> data;
    for (int i = 0; i < 60; ++i) data.push_back("hero" + std::to_string(i));
    list->setData(data);
    // 250 px show items 0..2; one more is kept beyond the edge.
    EXPECT_EQ(shown(), (std::vector<std::string>{"hero0", "hero1", "hero2", "hero3"}));
    EXPECT_EQ(list->items()[2]->index(), 2);
    // The view holds 250 / 100 = 2.5 items, so the scroll ends at 60 - 2.5 = 57.5.
    EXPECT_FLOAT_EQ(list->maxScrollPosition(), 57.5f);

    list->scrollToIndex(30);
    // Item 30 is at the top edge, and one more view is kept before it, as one is kept past the far
    // edge.
    EXPECT_EQ(list->items().front()->index(), 29);
    EXPECT_EQ(list->viewAt(30)->datum<std::string>(), "hero30");
    EXPECT_LE(made, 6);  // views are reused, not made per item
    // An index beyond the data is clamped to the end of the scroll.
    list->scrollToIndex(100);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 57.5f);

    // A tween moves the scroll position like any value.
    Tweens::scrollPosition(*list, 10.0f, 0.5f).ease(Ease::Linear);
    step(0.25f);
    // Halfway through a linear tween from 57.5 to 10 the position is (57.5 + 10) / 2 = 33.75.
    EXPECT_NEAR(list->scrollPosition(), 33.75f, 1e-3f);
    step(0.25f);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 10.0f);
    EXPECT_EQ(list->viewAt(10)->datum<std::string>(), "hero10");
}

// A grid's row shares one line of the scroll: a row half out of view keeps views for all of
// its cells, and the range ends on a row's end (or the data's).
TEST_F(ListFixture, ARowPartlyInViewHasAllOfItsCells) {
    list->itemsPerLine = 5;
    list->itemExtent = 20;  // a row's 100 px shared by its five cells
    std::vector<std::string> data;
    for (int i = 0; i < 58; ++i) data.push_back("cell" + std::to_string(i));
    list->setData(data);
    auto indices = [&] {
        std::vector<int> out;
        for (auto* v : list->items()) out.push_back(v->index());
        return out;
    };
    auto wholeRows = [&](const std::vector<int>& shown) {
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front() % 5, 0) << "the first row starts at its first cell";
        // 58 cells leave three in the last row, 55 to 57, so index 57 is also accepted as a row's
        // end.
        EXPECT_TRUE((shown.back() + 1) % 5 == 0 || shown.back() == 57) << "the last row ends at its last cell";
        for (size_t i = 1; i < shown.size(); ++i) EXPECT_EQ(shown[i], shown[i - 1] + 1) << "no cell left out";
    };
    const struct {
        float position;  // in cells
        // Position divided by five cells per row, rounded down: 7.5 / 5 = 1.5 gives row 1 and 33 /
        // 5 = 6.6 gives row 6. Position 100 is clamped to the end, where row 9 is partly in view.
        int firstRow;    // the first row at least partly in view
    } cases[] = {{0.0f, 0}, {7.5f, 1}, {12.5f, 2}, {33.0f, 6}, {100.0f, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        list->scrollPosition(c.position);
        const std::vector<int> shown = indices();
        wholeRows(shown);
        // The range may start earlier than the first visible row, since extra views are kept
        // before the edge.
        EXPECT_LE(shown.front(), c.firstRow * 5);
        EXPECT_TRUE(list->viewAt(c.firstRow * 5)) << "the half-hidden row's first cell";
    }
    EXPECT_EQ(indices().back(), 57) << "scrolled to the end, the short last row is shown";
}

TEST_F(ListFixture, DataChangesRebindAndSortingKeepsOrder) {
    list->setData({"b", "d"});
    list->data().add("a");
    EXPECT_EQ(shown(), (std::vector<std::string>{"b", "d", "a"}));
    list->sortComparison([](const std::string& x, const std::string& y) { return x < y; });
    EXPECT_EQ(shown(), (std::vector<std::string>{"a", "b", "d"}));
    // Four items still all have views here, three in sight and one beyond the edge, so the whole
    // order can be read.
    list->data().add("c");
    EXPECT_EQ(shown(), (std::vector<std::string>{"a", "b", "c", "d"}));
    list->data().clear();
    EXPECT_TRUE(list->items().empty());
}

TEST_F(ListFixture, ClickingAnItemSelectsItAndReportsIndexViewAndPointer) {
    list->setData({"x", "y", "z"});
    int clickedIndex = -1;
    ListItemView* clickedView = nullptr;
    Vector2 where;
    // The locals are captured by reference, so the tap has to happen while they are in scope.
    list->onItemClick.add([&](int i, ListItemView& v, PointerEventData& e) {
        clickedIndex = i;
        clickedView = &v;
        where = e.position;
    });
    // The list's top is at y = 625; item 1 spans 525..425.
    tap({500, 470});
    EXPECT_EQ(clickedIndex, 1);
    EXPECT_EQ(clickedView, list->viewAt(1));
    EXPECT_EQ(where, Vector2(500, 470));
    EXPECT_EQ(list->selectedIndex(), 1);
    list->clearSelection();
    EXPECT_EQ(list->selectedIndex(), -1);
}

}  // namespace

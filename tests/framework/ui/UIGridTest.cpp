/*
 * Builds small grids of child objects, sets the public layout fields and compares the local
 * positions that Reposition writes with hand-computed ones. GetSortPosition is checked beside it
 * because it answers for a given cell count without moving anything. The fixture keeps the
 * children in creation order, so a test can still name a child after sorting or hiding has changed
 * its place in the layout. The last test reaches the grid through a list view, where the repaint
 * triggers the layout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/ui/BaseBox.h"
#include "framework/ui/BaseItem.h"
#include "framework/ui/UIGrid.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {

// Reverses the child order, standing in for a subclass's own sort.
class ReversedGrid : public UIGrid {
public:
    // Works in place on the list that GetChildList returns, so the hierarchy's own order stays as
    // it was.
    void Sort(std::vector<Transform*>& list) const override { std::reverse(list.begin(), list.end()); }
};

// Children are made under the grid before the test sets its fields, and nothing is checked until
// Reposition or a query is called, so fields may be set in any order before that.
class UIGridTest : public testing_support::WorldTest {
protected:
    UIGrid& makeGrid(int children, UIGrid* grid = nullptr) {
        SceneObject& o = SceneObject::create("Grid");
        UIGrid& g = grid ? *grid : o.addComponent<UIGrid>();
        for (int i = 0; i < children; ++i) cells.push_back(&SceneObject::create("c" + std::to_string(i), g.transform()));
        g.cellSize = {10, 20};
        return g;
    }
    // The index is the creation index, not the sorted or visible one.
    Vector3 at(int i) const { return cells[static_cast<size_t>(i)]->transform().localPosition(); }
    std::vector<SceneObject*> cells;
};

// Seven cells in three columns make rows of 3, 3 and 1. With cells of 10 by 20 the columns stand
// at x = -10, 0, 10 and the rows at y = 20, 0, -20. The lone last cell is centred, at x = 0.
TEST_F(UIGridTest, RowsRunTopToBottomAroundTheOrigin) {
    UIGrid& g = makeGrid(7);
    g.col = 3;
    g.Reposition();
    const std::vector<Vector3> expected = {{-10, 20, 0}, {0, 20, 0}, {10, 20, 0}, {-10, 0, 0},
                                           {0, 0, 0},    {10, 0, 0}, {0, -20, 0}};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(at(i), expected[static_cast<size_t>(i)]) << "child " << i;
    EXPECT_EQ(g.GetSortPosition(7), expected);

    // Pivot at the top left and the partial row on the left.
    g.pivot = {0, 1};
    g.alignment = {0, 0.5f};
    g.Reposition();
    EXPECT_EQ(at(0), Vector3(0, 0, 0));
    EXPECT_EQ(at(5), Vector3(20, -20, 0));
    EXPECT_EQ(at(6), Vector3(0, -40, 0));
    // Alignment moves only the partial row: horizontal 1 puts the last cell under the third
    // column, at 2 × 10 = 20.
    g.alignment = {1, 0.5f};
    g.Reposition();
    EXPECT_EQ(at(6), Vector3(20, -40, 0));
}

TEST_F(UIGridTest, CellWidthCanDependOnTheCount) {
    UIGrid& g = makeGrid(2);
    g.col = 3;
    g.variantCellSize = {{1, 99.0f}, {2, 30.0f}, {2, 50.0f}};
    // Two children fill only two of the three allowed columns.
    EXPECT_EQ(g.CurrentCol(), 2);
    EXPECT_EQ(g.CellSize(), Vector2(30, 20));  // the first matching entry, height kept
    g.Reposition();
    EXPECT_EQ(at(0), Vector3(-15, 0, 0));
    EXPECT_EQ(at(1), Vector3(15, 0, 0));
    // Positions for another count take that count's width, not the width of the two here.
    EXPECT_EQ(g.GetSortPosition(1), (std::vector<Vector3>{Vector3(0, 0, 0)}));
    // Four cells use all three columns, so the first stands one width of 99 left of centre. Two
    // rows of height 20 lie at y = 10 and -10, and the fourth cell is centred alone in the second.
    EXPECT_EQ(g.GetSortPosition(4)[0], Vector3(-99, 10, 0)) << "four cells are 99 wide";
    EXPECT_EQ(g.GetSortPosition(4)[3], Vector3(0, -10, 0));
    EXPECT_EQ(g.GetSortPosition(2), (std::vector<Vector3>{Vector3(-15, 0, 0), Vector3(15, 0, 0)}));
}

TEST_F(UIGridTest, HiddenChildrenKeepTheirPlaceAndTheOthersCloseUp) {
    UIGrid& g = makeGrid(3);
    g.col = 3;
    g.hideInactive = true;
    // A position no layout would produce, so that any write to the hidden child shows up.
    cells[1]->transform().localPosition({7, 7, 7});
    cells[1]->setActive(false);
    g.Reposition();
    // Two visible cells of width 10 are centred at -5 and 5. Were the hidden one counted, they
    // would stand at -10 and 10.
    EXPECT_EQ(at(0), Vector3(-5, 0, 0));
    EXPECT_EQ(at(2), Vector3(5, 0, 0));
    EXPECT_EQ(at(1), Vector3(7, 7, 7));
}

TEST_F(UIGridTest, SortingOrders) {
    UIGrid& g = makeGrid(3);
    cells[0]->name("b");
    cells[1]->name("c");
    cells[2]->name("a");
    // Names, x and y each give a different order: by x ascending c, a, b, and by y from the top
    // down c, b, a.
    cells[0]->transform().localPosition({5, 0, 0});
    cells[1]->transform().localPosition({-5, 9, 0});
    cells[2]->transform().localPosition({0, -9, 0});
    auto names = [&] {
        std::string s;
        for (Transform* t : g.GetChildList()) s += t->sceneObject().name();
        return s;
    };
    struct Case {
        UIGrid::Sorting sorting;
        const char* order;
    };
    // Custom without a callback or an overridden Sort leaves the hierarchy order, the same as
    // None.
    for (const Case& c : {Case{UIGrid::Sorting::None, "bca"}, Case{UIGrid::Sorting::Alphabetic, "abc"},
                          Case{UIGrid::Sorting::Horizontal, "cab"}, Case{UIGrid::Sorting::Vertical, "cba"},
                          Case{UIGrid::Sorting::Custom, "bca"}}) {
        g.sorting = c.sorting;
        EXPECT_EQ(names(), c.order) << static_cast<int>(c.sorting);
    }
    // The loop ended on Custom, so the callback takes effect at once. A negative result puts the
    // first argument earlier, which makes the names descend.
    g.onCustomSort = [](Transform& a, Transform& b) { return a.sceneObject().name() > b.sceneObject().name() ? -1 : 1; };
    EXPECT_EQ(names(), "cba");

    SceneObject& o = SceneObject::create("Reversed");
    auto& reversed = o.addComponent<ReversedGrid>();
    for (const char* n : {"x", "y", "z"}) SceneObject::create(n, o.transform());
    reversed.sorting = UIGrid::Sorting::Custom;
    std::string s;
    for (Transform* t : reversed.GetChildList()) s += t->sceneObject().name();
    EXPECT_EQ(s, "zyx");
}

TEST_F(UIGridTest, ZeroColumnsPlaceNothingAndLogOnce) {
    UIGrid& g = makeGrid(3);
    cells[0]->transform().localPosition({4, 4, 0});
    g.col = 0;
    g.Reposition();
    g.Reposition();
    EXPECT_EQ(at(0), Vector3(4, 4, 0));
    EXPECT_EQ(g.CurrentCol(), 0);
    EXPECT_EQ(g.GetSortPosition(2), (std::vector<Vector3>{Vector3::zero(), Vector3::zero()}));
    // Counted after two layouts and a position query, all with zero columns, so the repeats add no
    // further warning.
    EXPECT_EQ(log().count(LogLevel::Warning), 1u);
    EXPECT_TRUE(g.GetSortPosition(-3).empty());
}

struct Label {
    std::string text;
};
class LabelView : public VeltEngine::UI::BaseItem<std::shared_ptr<Label>> {};
class LabelBox : public BaseBox<LabelView, std::shared_ptr<Label>> {};

TEST_F(UIGridTest, AListViewLaysItsViewsOutAfterARepaint) {
    SceneObject& root = SceneObject::create("List");
    auto& box = root.addComponent<LabelBox>();
    auto& grid = root.addComponent<UIGrid>();
    grid.col = 2;
    grid.cellSize = {10, 10};
    grid.hideInactive = true;
    box.attachMent = &root;
    for (int i = 0; i < 3; ++i) {
        SceneObject& v = SceneObject::create("v", root.transform());
        box.items.emplace_back(&v.addComponent<LabelView>());
    }
    // Two entries for three views leave the third without data. Both checked views lie at y = 0,
    // which needs a single row: a third cell would add a second row and lift these to y = 5.
    box.DataSource({std::make_shared<Label>(), std::make_shared<Label>()});
    EXPECT_EQ(box.items[0]->transform().localPosition(), Vector3(-5, 0, 0));
    EXPECT_EQ(box.items[1]->transform().localPosition(), Vector3(5, 0, 0));
}

}  // namespace

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"

using namespace engine;
using namespace ui_test;

namespace {

class LayoutTest : public testing_support::WorldTest {
protected:
    SceneObject& group(Vector2 size) {
        SceneObject& o = SceneObject::create("group");
        o.addComponent<RectTransform>().sizeDelta(size);
        return o;
    }
    RectTransform& child(SceneObject& parent, const char* name) {
        SceneObject& o = SceneObject::create(name, parent.transform());
        return o.addComponent<RectTransform>();
    }
};

TEST_F(LayoutTest, GridPlacesCellsFromCodeSetSizeAndSpacing) {
    SceneObject& g = group({320, 400});
    auto& grid = g.addComponent<GridLayoutGroup>();
    grid.cellSize({100, 50});
    grid.spacing({10, 5});
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 3;
    std::vector<RectTransform*> cells;
    for (const char* n : {"a", "b", "c", "d"}) cells.push_back(&child(g, n));
    step();  // laid out in the late phase
    // Rectangle top-left is (-160, 200); cells run left to right, top to bottom.
    EXPECT_EQ(cells[0]->size(), Vector2(100, 50));
    EXPECT_EQ(cells[0]->transform().localPosition(), Vector3(-110, 175, 0));
    EXPECT_EQ(cells[2]->transform().localPosition(), Vector3(110, 175, 0));
    EXPECT_EQ(cells[3]->transform().localPosition(), Vector3(-110, 120, 0));
    EXPECT_FLOAT_EQ(grid.preferredWidth(), 320.0f);
    EXPECT_FLOAT_EQ(grid.preferredHeight(), 105.0f);

    // Changing the cell size from code lays out again at the next late phase.
    grid.cellSize({50, 50});
    EXPECT_EQ(cells[0]->size(), Vector2(100, 50));
    step();
    EXPECT_EQ(cells[0]->size(), Vector2(50, 50));

    // Deactivated children leave the layout; the others close up.
    cells[1]->sceneObject().setActive(false);
    step();
    EXPECT_EQ(cells[2]->transform().localPosition(), cells[0]->transform().localPosition() + Vector3(60, 0, 0));
}

TEST_F(LayoutTest, RowSharesSpaceByMinimumPreferredAndFlexibleSizes) {
    SceneObject& g = group({300, 100});
    auto& row = g.addComponent<HorizontalLayoutGroup>();
    row.childForceExpandWidth = false;
    row.spacing = 10;
    row.padding.left = 5;
    auto& a = child(g, "a");
    auto& b = child(g, "b");
    auto& ea = a.sceneObject().addComponent<LayoutElement>();
    ea.minWidthValue = 50;
    ea.preferredWidthValue = 80;
    auto& eb = b.sceneObject().addComponent<LayoutElement>();
    eb.preferredWidthValue = 60;
    eb.flexibleWidthValue = 1;
    LayoutRebuilder::forceRebuildLayoutImmediate(*g.getComponent<RectTransform>());
    EXPECT_FLOAT_EQ(a.width(), 80.0f);
    EXPECT_FLOAT_EQ(b.width(), 300.0f - 5 - 80 - 10);  // the rest goes to the flexible child
    EXPECT_FLOAT_EQ(a.transform().localPosition().x, -150 + 5 + 40);
    EXPECT_FLOAT_EQ(a.height(), 100.0f);  // force-expanded along the other axis

    // Too little room: sizes between minimum and preferred.
    g.getComponent<RectTransform>()->sizeDelta({5 + 50 + 10 + 0 + 35, 100});
    LayoutRebuilder::forceRebuildLayoutImmediate(*g.getComponent<RectTransform>());
    EXPECT_NEAR(a.width(), 50.0f + 30.0f * (100.0f - 65.0f) / (155.0f - 65.0f), 1e-3f);

    // A higher-priority element wins; ignoreLayout takes a child out.
    auto& override_ = a.sceneObject().addComponent<LayoutElement>();
    override_.priority = 2;
    override_.preferredWidthValue = 20;
    EXPECT_FLOAT_EQ(LayoutUtility::getPreferredSize(a, 0), 50.0f);  // never below the minimum
    eb.ignoreLayout = true;
    EXPECT_EQ(row.rectChildren().size(), 1u);
}

// A layout element that measures as its current width (the game's own element kind).
class WidthElement : public Component, public ILayoutElement {
public:
    int calculations = 0;
    void calculateLayoutInputHorizontal() override { ++calculations; }
    float preferredWidth() const override { return getComponent<RectTransform>()->width(); }
    float preferredHeight() const override { return 30.0f; }
};

TEST_F(LayoutTest, ColumnAsksChildrenForTheirSizes) {
    SceneObject& g = group({200, 500});
    auto& column = g.addComponent<VerticalLayoutGroup>();
    column.childForceExpandHeight = false;
    column.childForceExpandWidth = false;
    column.childAlignment = TextAnchor::UpperCenter;
    auto& a = child(g, "a");
    a.sizeDelta({120, 10});
    auto& e = a.sceneObject().addComponent<WidthElement>();
    step();
    EXPECT_EQ(e.calculations, 1);
    EXPECT_FLOAT_EQ(a.width(), 120.0f);
    EXPECT_FLOAT_EQ(a.height(), 30.0f);
    EXPECT_FLOAT_EQ(a.transform().localPosition().x, 0.0f);  // centred
    EXPECT_FLOAT_EQ(a.transform().localPosition().y, 250.0f - 15.0f);
}

}  // namespace

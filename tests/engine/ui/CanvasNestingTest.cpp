// A canvas's parent canvas (and so whether the frame places it as a root) follows every change
// above it: a canvas switched off or on, added or destroyed, an object moved or switched, also
// right after the answer was asked for.

#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "UiTestSupport.h"

namespace ui_test {
namespace {

class CanvasNestingTest : public testing_support::WorldTest {};

TEST_F(CanvasNestingTest, TheParentCanvasFollowsEveryChangeAbove) {
    Canvas& outer = makeCanvas("outer");
    SceneObject& middle = SceneObject::create("middle", outer.transform());
    SceneObject& innerObject = SceneObject::create("inner", middle.transform());
    auto& innerRect = innerObject.addComponent<RectTransform>();
    innerRect.sizeDelta({10, 10});
    Canvas& inner = innerObject.addComponent<Canvas>();
    step();
    EXPECT_EQ(inner.parentCanvas(), &outer);
    EXPECT_EQ(innerRect.sizeDelta(), Vector2(10, 10));  // nested: not placed by the frame

    outer.enabled(false);
    EXPECT_EQ(inner.parentCanvas(), nullptr);
    step();
    EXPECT_EQ(innerRect.sizeDelta(), Vector2(1000, 1000));  // a root now: placed
    outer.enabled(true);
    EXPECT_EQ(inner.parentCanvas(), &outer);

    middle.transform().setParent(nullptr, false);
    EXPECT_TRUE(inner.isRootCanvas());
    middle.transform().setParent(&outer.transform(), false);
    EXPECT_EQ(inner.parentCanvas(), &outer);

    Canvas& between = middle.addComponent<Canvas>();
    EXPECT_EQ(inner.parentCanvas(), &between);
    between.enabled(false);
    EXPECT_EQ(inner.parentCanvas(), &outer);
    between.enabled(true);
    EXPECT_EQ(inner.parentCanvas(), &between);
    Object::destroy(&between);
    step();
    EXPECT_EQ(inner.parentCanvas(), &outer);

    // Above a switched-off object a canvas switches without its hooks: still followed.
    outer.sceneObject().setActive(false);
    EXPECT_EQ(inner.parentCanvas(), &outer);
    outer.enabled(false);
    EXPECT_EQ(inner.parentCanvas(), nullptr);
    outer.enabled(true);
    EXPECT_EQ(inner.parentCanvas(), &outer);
    outer.sceneObject().setActive(true);
    EXPECT_EQ(inner.parentCanvas(), &outer);
}

// The frame places the roots only, found again after any change of nesting: a nested canvas
// keeps the size it was given, a root is put back to the screen's.
TEST_F(CanvasNestingTest, TheFramePlacesTheRootsAsTheNestingChanges) {
    Canvas& outer = makeCanvas("outer");
    Canvas& inner = makeCanvas("inner");
    auto& innerRect = inner.sceneObject().getOrAddComponent<RectTransform>();
    auto& outerRect = outer.sceneObject().getOrAddComponent<RectTransform>();
    const auto placed = [&](RectTransform& rect) {
        rect.sizeDelta({10, 10});
        step();
        step();  // the second frame reads the roots as found by the first
        return rect.sizeDelta() == Vector2(1000, 1000);
    };
    EXPECT_TRUE(placed(innerRect));
    EXPECT_TRUE(placed(outerRect));

    inner.transform().setParent(&outer.transform(), false);
    EXPECT_FALSE(placed(innerRect)) << "nested under a canvas";
    EXPECT_TRUE(placed(outerRect));
    outer.enabled(false);
    EXPECT_TRUE(placed(innerRect)) << "the canvas above switched off";
    outer.enabled(true);
    EXPECT_FALSE(placed(innerRect)) << "and on again";
    inner.transform().setParent(nullptr, false);
    EXPECT_TRUE(placed(innerRect)) << "moved to the top";
    inner.transform().setParent(&outer.transform(), false);
    EXPECT_FALSE(placed(innerRect));

    Canvas& added = makeCanvas("added");
    auto& addedRect = added.sceneObject().getOrAddComponent<RectTransform>();
    EXPECT_TRUE(placed(addedRect)) << "a new root";
    EXPECT_FALSE(placed(innerRect));
    inner.enabled(false);
    inner.enabled(true);
    EXPECT_FALSE(placed(innerRect)) << "switched off and on, still nested";
    Object::destroy(&outer.sceneObject());
    step();
    EXPECT_TRUE(placed(addedRect)) << "the roots after a destroyed one";
    EXPECT_EQ(added.sceneObject().getOrAddComponent<RectTransform>().sizeDelta(), Vector2(1000, 1000));
}

}  // namespace
}  // namespace ui_test

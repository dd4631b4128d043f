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

}  // namespace
}  // namespace ui_test

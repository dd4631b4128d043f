/*
 * Checks how RectTransform turns anchors, pivot, size delta and anchored position into a size, a
 * local position and world corners, and how RectTransformUtility carries screen points back onto a
 * rectangle. Each test builds its own small hierarchy and reads the results right after setting
 * values, with no frame stepped in between. Layout values are compared exactly, world corners and
 * converted points within a tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransformUtility.h"

using namespace engine;
using namespace ui_test;

namespace {

class RectTransformTest : public testing_support::WorldTest {};

void expectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangle) {
    SceneObject& parent = SceneObject::create("parent");
    auto& p = parent.addComponent<RectTransform>();
    p.sizeDelta({400, 200});
    SceneObject& child = SceneObject::create("child", parent.transform());
    auto& c = child.addComponent<RectTransform>();

    // Stretched across the parent with 10 px margins, pivot at the top left.
    c.anchorMin({0, 0});
    c.anchorMax({1, 1});
    c.pivot({0, 1});
    c.sizeDelta({-20, -20});
    c.anchoredPosition({10, -10});
    EXPECT_EQ(c.size(), Vector2(380, 180));
    EXPECT_EQ(c.rect(), Rect(0, -180, 380, 180));
    // The anchored position counts from the pivot's place within the anchors, here the parent's
    // top left corner at (-200, 100); adding (10, -10) gives (-190, 90).
    EXPECT_EQ(child.transform().localPosition(), Vector3(-190, 90, 0));
    // Offsets measure the corners from the anchors: the bottom is -10 - (-20) * 1 = 10, the right
    // side 10 + (-20) * (1 - 0) = -10.
    EXPECT_EQ(c.offsetMin(), Vector2(10, 10));
    EXPECT_EQ(c.offsetMax(), Vector2(-10, -10));

    // Growing the parent keeps the child's margins and anchored position.
    p.sizeDelta({600, 200});
    EXPECT_EQ(c.size(), Vector2(580, 180));
    EXPECT_EQ(c.anchoredPosition(), Vector2(10, -10));
    EXPECT_EQ(child.transform().localPosition(), Vector3(-290, 90, 0));

    // Moving the transform directly moves the anchored position with it.
    child.transform().localPosition({-280, 90, 0});
    EXPECT_EQ(c.anchoredPosition(), Vector2(20, -10));

    // Both x anchors move to the parent's right edge at x = 300. The pivot stays on the left side,
    // so the position is the left edge, 245.
    c.setInsetAndSizeFromParentEdge(RectEdge::Right, 5, 50);
    EXPECT_EQ(c.anchorMin().x, 1.0f);
    EXPECT_EQ(c.width(), 50.0f);
    EXPECT_EQ(child.transform().localPosition().x, 300.0f - 5.0f - 50.0f);

    // The y anchors still span 0 to 1, so zero offsets stretch the height to the parent's 200.
    c.offsetMin({0, 0});
    c.offsetMax({0, 0});
    EXPECT_EQ(c.height(), 200.0f);
}

TEST_F(RectTransformTest, WorldCornersFollowTheHierarchy) {
    SceneObject& a = SceneObject::create("a");
    auto& ra = a.addComponent<RectTransform>();
    ra.sizeDelta({100, 50});
    ra.pivot({0, 0});
    a.transform().position({10, 20, 0});
    a.transform().localScale({2, 2, 1});
    // Corners run bottom left, top left, top right, bottom right. Scale 2 makes the 100 x 50
    // rectangle 200 x 100 in the world.
    auto c = ra.worldCorners();
    expectNear(c[0], {10, 20, 0});
    expectNear(c[1], {10, 120, 0});
    expectNear(c[2], {210, 120, 0});
    expectNear(c[3], {210, 20, 0});
    a.transform().localRotation(Quaternion::euler(0, 0, 90));
    c = ra.worldCorners();
    // A quarter turn about the pivot takes the far corner from (200, 100) to (-100, 200).
    expectNear(c[2], {10 - 100, 20 + 200, 0});
}

TEST_F(RectTransformTest, ScreenPointConversions) {
    Canvas& canvas = makeCanvas();
    SceneObject& panel = makeRect("panel", canvas.transform(), {100, 0}, {200, 200});
    auto& r = *panel.getComponent<RectTransform>();

    Vector2 local;
    // With no camera, screen pixels serve directly as canvas coordinates. The panel's centre is at
    // (600, 500), so the point lies (50, 20) from it.
    EXPECT_TRUE(RectTransformUtility::screenPointToLocalPointInRectangle(r, {650, 520}, nullptr, local));
    EXPECT_NEAR(local.x, 50.0f, 1e-3f);
    EXPECT_NEAR(local.y, 20.0f, 1e-3f);
    EXPECT_TRUE(RectTransformUtility::rectangleContainsScreenPoint(r, {650, 520}, nullptr));
    EXPECT_FALSE(RectTransformUtility::rectangleContainsScreenPoint(r, {300, 520}, nullptr));

    // Through a perspective camera onto a canvas plane; a plane behind the camera misses.
    SceneObject& camObject = SceneObject::create("cam");
    Camera& cam = camObject.addComponent<Camera>();
    camObject.transform().position({0, 0, -10});
    SceneObject& board = SceneObject::create("board");
    auto& br = board.addComponent<RectTransform>();
    Vector3 world;
    EXPECT_TRUE(RectTransformUtility::screenPointToWorldPointInRectangle(br, {500, 500}, &cam, world));
    expectNear(world, {0, 0, 0});
    EXPECT_TRUE(RectTransformUtility::screenPointToWorldPointInRectangle(br, {750, 500}, &cam, world));
    // Pixel 750 is halfway from the centre to the right edge of the view, so the hit is half of 10
    // * tan(30°), about 2.887.
    EXPECT_NEAR(world.x, 10.0f * std::tan(30.0f * 3.14159265f / 180.0f) * 0.5f, 1e-3f);
    EXPECT_NEAR(cam.worldToScreenPoint(world).x, 750.0f, 1e-2f);
    board.transform().position({0, 0, -20});
    EXPECT_FALSE(RectTransformUtility::screenPointToWorldPointInRectangle(br, {500, 500}, &cam, world));
    // The variable still held the last hit, so this shows that a miss resets the output to zero.
    EXPECT_EQ(world, Vector3::zero());
}

}  // namespace

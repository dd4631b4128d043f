/*
 * Tests the camera's conversions between world, screen and rays, and the lookup of cameras by role
 * and name. Conversions are checked by a round trip for both projections and then against pixel
 * positions worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {

class CameraTest : public testing_support::WorldTest {
protected:
    // Placed at the origin unless a test moves it, which the hand-worked numbers below rely on.
    Camera& camera(const char* name, bool ortho) {
        SceneObject& o = SceneObject::create(name);
        Camera& c = o.addComponent<Camera>();
        c.orthographic = ortho;
        return c;
    }
};

void expectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(CameraTest, WorldAndScreenPointsConvertBothWays) {
    Screen::setResolution(800, 400);
    for (bool ortho : {false, true}) {
        Camera& c = camera(ortho ? "ortho" : "persp", ortho);
        c.orthographicSize = 5;
        c.transform().position({1, 2, -10});
        c.transform().rotation(Quaternion::euler(10, 20, 0));
        for (const Vector3 p : {Vector3(0, 0, 0), Vector3(3, -1, 4), Vector3(-2, 5, 1)}) {
            const Vector3 s = c.worldToScreenPoint(p);
            expectNear(c.screenToWorldPoint(s), p);
            // The ray through that screen point passes through the point.
            const Ray ray = c.screenPointToRay(Vector2(s.x, s.y));
            const Vector3 toPoint = p - ray.origin;
            // The cross product of parallel vectors is zero, so this holds whatever the distance
            // to the point.
            expectNear(Vector3::cross(ray.direction, toPoint), Vector3::zero(), 1e-2f);
        }
    }
    // The screen centre looks straight ahead; an orthographic view is 2 × size high.
    Camera& flat = camera("flat", true);
    flat.orthographicSize = 5;
    expectNear(flat.worldToScreenPoint({0, 0, 3}), {400, 200, 3});
    // Size 5 makes the view 10 units high on 400 pixels, or 40 pixels per unit. Five units up is
    // 200 + 200 = 400, and ten to the right is 400 + 400 = 800.
    expectNear(flat.worldToScreenPoint({0, 5, 3}), {400, 400, 3});
    expectNear(flat.worldToScreenPoint({10, 0, 3}), {800, 200, 3});
}

TEST_F(CameraTest, MainCameraAndCamerasByName) {
    Camera& ui = camera("UICamera", true);
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& tagged = camera("World", false);
    tagged.sceneObject().tag(Camera::MainCameraTag);
    EXPECT_EQ(Camera::main(), &tagged);
    tagged.sceneObject().setActive(false);
    ui.isMain = true;
    // The tagged camera is inactive by now, so isMain alone makes this one the main camera.
    EXPECT_EQ(Camera::main(), &ui);
    EXPECT_EQ(Camera::byName("UICamera"), &ui);
    EXPECT_EQ(Camera::byName("World"), nullptr);  // inactive cameras are not found
    ui.enabled(false);
    EXPECT_EQ(Camera::byName("UICamera"), nullptr);
    // One camera's object is inactive and the other camera is disabled; either is enough to leave
    // the list.
    EXPECT_TRUE(Camera::allCameras().empty());
}

}  // namespace

// A pooled object's trail never streaks from where the object was put away.

#include <gtest/gtest.h>

#include "combat/projectiles/TrailRendererHelper.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "support/WorldTest.h"

namespace {

class TrailRendererHelperTest : public testing_support::WorldTest {};

// The object is created inactive so that time is already 2 when setActive first runs. The helper
// then keeps that value in mTime and hides the trail with -1.
TEST_F(TrailRendererHelperTest, AReusedObjectStartsItsTrailAfreshAtTheEndOfTheFrame) {
    engine::SceneObject& bullet = engine::SceneObject::create("Bullet", false);
    auto& trail = bullet.addComponent<engine::TrailRenderer>();
    trail.time = 2;
    // With no minimum spacing, the short moves below are enough to leave points in the trail.
    trail.minVertexDistance = 0;
    auto& helper = bullet.addComponent<TrailRendererHelper>();
    bullet.setActive(true);
    EXPECT_EQ(helper.mTrail.get(), &trail);
    EXPECT_FLOAT_EQ(helper.mTime, 2);
    EXPECT_FLOAT_EQ(trail.time, -1);  // hidden until the end of this frame
    step();
    EXPECT_FLOAT_EQ(trail.time, 2);
    for (int i = 0; i < 5; ++i) {
        bullet.transform().position({0, 0, float(i)});
        step();
    }
    EXPECT_GT(trail.positionCount(), 0);

    bullet.setActive(false);  // put away
    EXPECT_FLOAT_EQ(trail.time, -1);
    // The trail ended at (0, 0, 4). The move happens while the object is inactive, and no point
    // may survive it, or a streak would join that place to (9, 0, 9).
    bullet.transform().position({9, 0, 9});
    bullet.setActive(true);  // reused elsewhere
    EXPECT_EQ(trail.positionCount(), 0);
    step();
    EXPECT_FLOAT_EQ(trail.time, 2);
}

TEST_F(TrailRendererHelperTest, WithoutATrailItDoesNothing) {
    engine::SceneObject& plain = engine::SceneObject::create("Plain");
    auto& helper = plain.addComponent<TrailRendererHelper>();
    EXPECT_FALSE(helper.mTrail);
    plain.setActive(false);
    plain.setActive(true);
    step();
}

}  // namespace

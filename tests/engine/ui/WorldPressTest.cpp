// Presses on colliders through the main camera, where no graphic takes them.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "support/WorldTest.h"
#include "UiTestSupport.h"

using namespace engine;
using namespace ui_test;

namespace {

// Each test starts with a 1000 × 1000 screen and a main camera at z = -10, so a press at the
// screen centre (500, 500) sends a ray along the z axis through the world origin. The tests rely
// on this when they place boxes at x = y = 0 and press the centre.
class WorldPressTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Screen::setResolution(1000, 1000);
        SceneObject& eye = SceneObject::create("Eye");
        eye.transform().position({0, 0, -10});
        camera = &eye.addComponent<Camera>();
        camera->isMain = true;
    }
    // A unit box at `position`, with a recorder on its object unless asked otherwise.
    SceneObject& box(const std::string& name, Vector3 position, bool recorder = true) {
        SceneObject& o = SceneObject::create(name);
        o.transform().position(position);
        o.addComponent<BoxCollider>();
        if (recorder) o.addComponent<Recorder>();
        return o;
    }
    // Leaves pointer 0 held down so that its event data can be inspected in the middle of a press;
    // the caller has to send the matching pointerUp.
    static const PointerEventData* pressOn(const Vector2& at) {
        EventSystem::current().pointerDown(at);
        return EventSystem::current().pointer(0);
    }
    Camera* camera = nullptr;
};

TEST_F(WorldPressTest, ATapOnAColliderReachesTheHandlersOnItsObject) {
    SceneObject& crate = box("Crate", {0, 0, 0});
    const PointerEventData* data = pressOn({500, 500});
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->pointerPress.get(), &crate);
    EXPECT_EQ(data->objectUnderPointer(), &crate);
    EXPECT_EQ(data->pointerCurrentRaycast.collider.get(), crate.getComponent<BoxCollider>());
    EXPECT_EQ(data->pointerCurrentRaycast.graphic.get(), nullptr);
    EXPECT_EQ(data->pressEventCamera(), camera);
    // The front face of a unit box at the origin lies at z = -0.5, 9.5 from the camera, and its
    // normal points back at the camera. The distance of 9.2 checked below is those 9.5 units less
    // a near plane at 0.3.
    EXPECT_LT(Vector3::distance(data->pointerCurrentRaycast.worldPosition, {0, 0, -0.5f}), 1e-4f);
    EXPECT_EQ(data->pointerCurrentRaycast.worldNormal, Vector3(0, 0, -1));
    EXPECT_NEAR(data->pointerCurrentRaycast.distance, 9.2f, 1e-4f);  // from the near plane
    EventSystem::current().pointerUp({500, 500});
    EXPECT_EQ(crate.getComponent<Recorder>()->events(), (std::vector<std::string>{"down", "up", "click"}));

    // Dragged off the collider: the drag is its own, and there is no click.
    crate.getComponent<Recorder>()->entries.clear();
    // No move is sent between the two calls: the release at x = 100 alone makes the drag begin and
    // move before "up" is reported, and "end" follows it.
    EventSystem::current().pointerDown({500, 500});
    EventSystem::current().pointerUp({100, 500});
    EXPECT_EQ(crate.getComponent<Recorder>()->events(), (std::vector<std::string>{"down", "begin", "drag", "up", "end"}));

    // Handlers are found from the collider's object up, as for graphics.
    SceneObject& lid = SceneObject::create("Lid", crate.transform());
    // The crate stands unrotated at the origin, so this local position is also the world position
    // (3, 0, 0) that is projected below to find where to tap.
    lid.transform().localPosition({3, 0, 0});
    lid.addComponent<SphereCollider>().radius = 0.25f;
    crate.getComponent<Recorder>()->entries.clear();
    const Vector3 onScreen = camera->worldToScreenPoint({3, 0, 0});
    tap({onScreen.x, onScreen.y});
    ASSERT_EQ(crate.getComponent<Recorder>()->entries.size(), 3u);
    // The crate's recorder gets the event, but the object under the pointer is still the child
    // that was hit.
    EXPECT_EQ(crate.getComponent<Recorder>()->entries[0].under, "Lid");
}

TEST_F(WorldPressTest, TheNearestColliderTakesThePressAndAGraphicTakesItFirst) {
    // Both boxes lie on the centre ray. Front's near face is at z = -0.5 and Back's at z = 4.5, so
    // Front is hit first.
    SceneObject& back = box("Back", {0, 0, 5});
    SceneObject& front = box("Front", {0, 0, 0}, false);
    tap({500, 500});
    EXPECT_TRUE(back.getComponent<Recorder>()->entries.empty());  // a collider without handlers blocks

    front.setActive(false);
    tap({500, 500});
    EXPECT_EQ(back.getComponent<Recorder>()->events(), (std::vector<std::string>{"down", "up", "click"}));

    // A graphic over the point takes the press, even one that handles nothing.
    Canvas& canvas = makeCanvas();
    // Canvas units are pixels here, so this rectangle covers 400 to 600 on both axes and includes
    // the pressed point.
    SceneObject& blocker = makeRect("Blocker", canvas.transform(), {0, 0}, {200, 200});
    back.getComponent<Recorder>()->entries.clear();
    tap({500, 500});
    EXPECT_TRUE(back.getComponent<Recorder>()->entries.empty());
    EXPECT_TRUE(EventSystem::current().isPointerOverUI({500, 500}));
    // The image stays in place but lets the press through to Back. Back's entries were still
    // empty, so three events mean one whole tap.
    blocker.getComponent<Image>()->raycastTarget = false;
    tap({500, 500});
    EXPECT_EQ(back.getComponent<Recorder>()->events().size(), 3u);
}

TEST_F(WorldPressTest, OnlyCollidersTheMainCameraSeesAreHit) {
    SceneObject& crate = box("Crate", {0, 0, 0});
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<void()> undo;
    };
    // Each change alone must hide the crate, and its undo must restore the state the next case
    // starts from. A far plane at 5 ends before the crate's front face, 9.5 away; the mask clears
    // only bit 9, the layer the crate moves to.
    const std::vector<Case> cases = {
        {"layer outside the culling mask", [&] { crate.layer(9); camera->cullingMask = ~(1 << 9); },
         [&] { crate.layer(0); camera->cullingMask = -1; }},
        {"beyond the far plane", [&] { camera->farClipPlane = 5; }, [&] { camera->farClipPlane = 1000; }},
        {"no main camera", [&] { camera->isMain = false; }, [&] { camera->isMain = true; }},
        {"collider disabled", [&] { crate.getComponent<BoxCollider>()->enabled(false); },
         [&] { crate.getComponent<BoxCollider>()->enabled(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_FALSE(EventSystem::current().raycastWorld({500, 500}).isValid());
        tap({500, 500});
        // Entries are not cleared between cases: after an undo only a ray is cast and no press is
        // sent, so the recorder stays empty through the whole loop.
        EXPECT_TRUE(crate.getComponent<Recorder>()->entries.empty());
        c.undo();
        // Proves that the miss came from the change and not from an earlier case left in force.
        EXPECT_TRUE(EventSystem::current().raycastWorld({500, 500}).isValid());
    }
}

}  // namespace

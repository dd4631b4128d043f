// The scene model seen through a camera as draw commands: where things land, how big they
// are, what is left out, the order back to front and the looks they take.

#include <gtest/gtest.h>

#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PlaceholderArt.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {

// One drawer and one list serve a whole test, so repeated draws also exercise what the drawer
// keeps from frame to frame. The pointers from shapes() lead into the list and hold only until the
// next draw() clears it.
class SceneDrawerTest : public testing_support::WorldTest {
protected:
    // Unless told otherwise the camera stands at z = -10 looking along +z, so a model at z = 5 is
    // 15 units away. The orthographic size is half the view's height, which makes that view 10
    // units high; the pixel sums in the tests build on this.
    Camera& camera(bool ortho, const Vector3& at = {0, 0, -10}) {
        Camera& c = SceneObject::create("Camera").addComponent<Camera>();
        c.orthographic = ortho;
        c.orthographicSize = 5;
        c.isMain = true;
        c.transform().position(at);
        return c;
    }
    // A model as content builds one: a named root with the renderer on a child.
    MeshRenderer& model(const char* name, const Vector3& at, float scale = 1) {
        // Place and scale go on the root and the renderer on its child, so the drawer has to use
        // the child's world transform. Tests reach the root again through the renderer's parent.
        SceneObject& root = SceneObject::create(name);
        root.transform().position(at);
        root.transform().localScale({scale, scale, scale});
        return SceneObject::create("Body", root.transform()).addComponent<MeshRenderer>();
    }
    // Emptying the list first makes every count speak of this one frame.
    const DrawList& draw() {
        list.clear();
        drawer.draw(list);
        return list;
    }
    // Keeps the draw order, back to front, and leaves text commands out.
    std::vector<const DrawCommand*> shapes() const {
        std::vector<const DrawCommand*> out;
        for (const DrawCommand& c : list.commands())
            if (c.kind == DrawCommand::Kind::Shape) out.push_back(&c);
        return out;
    }
    // Measured on the upright box around the quad, so it also works for a quad that is turned on
    // screen.
    static Vector2 centre(const DrawCommand& c) { return DrawList::boundsOf(c.quad).center(); }
    static float height(const DrawCommand& c) { return DrawList::boundsOf(c.quad).height; }

    SceneDrawer drawer;
    DrawList list;
};

// Looks are compared with a small tolerance because a tinted colour is a product of floats. The
// tests use colour to tell which model a shape belongs to.
bool sameColor(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
           std::abs(a.a - b.a) < 1e-4f;
}

TEST_F(SceneDrawerTest, ShapesLandWhereTheCameraPutsThemAndTakeTheirSizeFromTheirBounds) {
    for (bool ortho : {false, true}) {
        // Without a fresh world the first pass would leave its camera and model behind, and the
        // second would see two shapes. The resolution must be set after this call, since a new
        // world goes back to the default size.
        resetWorld();
        Screen::setResolution(800, 1200);
        Camera& cam = camera(ortho, {1, 2, -10});
        cam.transform().rotation(Quaternion::euler(10, 20, 0));
        const Transform& eye = cam.transform();
        // Built from the camera's own axes, so the point is in view whatever the rotation: 8 units
        // ahead, and a little right and up so that a flipped axis would show.
        const Vector3 at = eye.position() + eye.forward() * 8 + eye.right() * 0.5f + eye.up() * 0.3f;
        model("GoblinModel", at, 2);
        draw();
        ASSERT_EQ(shapes().size(), 1u) << ortho;
        const DrawCommand& shape = *shapes()[0];
        const Vector3 expected = cam.worldToScreenPoint(at);
        EXPECT_NEAR(centre(shape).x, expected.x, 0.05f) << ortho;
        EXPECT_NEAR(centre(shape).y, expected.y, 0.05f) << ortho;
        // A model without a mesh stands for a unit cube at its scale, seen at its distance.
        const float pixelsPerUnit = 1200.0f / (2 * cam.halfHeightAt(expected.z));
        const Vector3 up = cam.transform().up();
        // The vertical extent of a unit cube seen by a tilted camera is the sum of the absolute
        // parts of the camera's up axis. Without any tilt that is 1; the pitch of 10 degrees makes
        // it larger. The factor 2 below is the model's scale.
        const float reach = std::abs(up.x) + std::abs(up.y) + std::abs(up.z);
        EXPECT_NEAR(height(shape), 2 * reach * pixelsPerUnit, 0.05f) << ortho;
    }
}

TEST_F(SceneDrawerTest, ASpriteTakesItsSpritesSizeAndLookTintedByItsColour) {
    camera(true);
    auto sprite = std::make_unique<Sprite>("Coin", 200.0f, 100.0f);  // 2 x 1 units at 100 px a unit
    SpriteRenderer& r = SceneObject::create("Pickup").addComponent<SpriteRenderer>();
    r.sprite(sprite.get());
    r.color = Color(1, 0.5f, 1, 0.5f);
    draw();
    ASSERT_EQ(shapes().size(), 1u);
    const Rect box = DrawList::boundsOf(shapes()[0]->quad);
    // The view is 10 units high, so a tenth of the screen's height is the number of pixels in a
    // unit.
    const float ppu = static_cast<float>(Screen::height()) / 10.0f;
    EXPECT_NEAR(box.width, 2 * ppu, 0.05f);
    EXPECT_NEAR(box.height, ppu, 0.05f);
    // The look is found by the sprite's name, Coin, not by the object's name, Pickup, and is then
    // multiplied by the renderer's colour.
    EXPECT_TRUE(sameColor(shapes()[0]->color, PlaceholderArt::sprite("Coin").color * r.color));

    // Without a sprite it shows nothing.
    r.sprite(nullptr);
    draw();
    EXPECT_TRUE(shapes().empty());
}

TEST_F(SceneDrawerTest, WhatIsBehindTheCameraOffScreenOrSwitchedOffIsLeftOut) {
    Screen::setResolution(800, 1200);
    camera(false);
    model("Ahead", {0, 0, 5});
    // The camera stands at z = -10, so z = -20 is behind it. The next model is in front, but 200
    // units to the side at a depth of 15, far outside the view.
    model("Behind", {0, 0, -20});
    model("AsideFar", {200, 0, 5});
    MeshRenderer& off = model("Off", {0, 1, 5});
    MeshRenderer& disabled = model("Disabled", {0, -1, 5});
    // Switches off the root while the renderer sits on the child, so activity has to be judged
    // through the whole hierarchy. The next line switches off the component alone.
    off.sceneObject().transform().parent()->sceneObject().setActive(false);
    disabled.enabled(false);
    draw();
    ASSERT_EQ(shapes().size(), 1u);
    EXPECT_TRUE(sameColor(shapes()[0]->color, PlaceholderArt::model("Ahead").color));

    // No main camera (only another one, or the main one switched off), nothing drawn.
    resetWorld();
    model("Ahead", {0, 0, 5});
    Camera& other = camera(false);
    other.isMain = false;
    draw();
    EXPECT_TRUE(list.commands().empty());
    other.isMain = true;
    other.enabled(false);
    draw();
    EXPECT_TRUE(list.commands().empty());
    // Switching the camera back on proves that the model could be drawn all along and that the
    // empty lists came from the camera.
    other.enabled(true);
    draw();
    EXPECT_EQ(shapes().size(), 1u);
}

TEST_F(SceneDrawerTest, FartherThingsComeFirstUnlessTheirSortingSaysOtherwise) {
    camera(false);
    // Created in the order near, far, middle, so neither creation order nor its reverse can pass
    // for the order by depth.
    model("Near", {0, 0, 0});
    MeshRenderer& far = model("Far", {0.2f, 0, 20});
    model("Middle", {-0.2f, 0, 10});
    // Draws afresh on each call and returns the colours back to front, so the checks after a
    // sorting change read the new order.
    const auto colours = [&] {
        draw();
        std::vector<Color> out;
        for (const DrawCommand* c : shapes()) out.push_back(c->color);
        return out;
    };
    auto order = colours();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_TRUE(sameColor(order[0], PlaceholderArt::model("Far").color));
    EXPECT_TRUE(sameColor(order[1], PlaceholderArt::model("Middle").color));
    EXPECT_TRUE(sameColor(order[2], PlaceholderArt::model("Near").color));

    // Sorting order outranks distance: Far is 30 units from the camera and still comes last, over
    // the nearer two.
    far.sortingOrder = 1;
    order = colours();
    EXPECT_TRUE(sameColor(order[2], PlaceholderArt::model("Far").color)) << "a higher sorting order is on top";
    far.sortingOrder = 0;
    far.sortingLayerId = -1;
    order = colours();
    EXPECT_TRUE(sameColor(order[0], PlaceholderArt::model("Far").color));

    // Equal distances keep the order they were switched on in, frame after frame.
    resetWorld();
    camera(false);
    // All four share one spot, so depth cannot decide and only the rule for ties is left. Nothing
    // changes between the three draws, which would expose an order that wanders.
    for (const char* name : {"A", "B", "C", "D"}) model(name, {0, 0, 5});
    for (int frame = 0; frame < 3; ++frame) {
        order = colours();
        ASSERT_EQ(order.size(), 4u);
        EXPECT_TRUE(sameColor(order[0], PlaceholderArt::model("A").color));
        EXPECT_TRUE(sameColor(order[3], PlaceholderArt::model("D").color));
    }
}

TEST_F(SceneDrawerTest, AModelsRenderersTakeTheModelsLookAndKeepItWhenOthersLeave) {
    camera(true);
    // Undescribed ids: the renderer's parent names the look.
    MeshRenderer& first = model("GoblinModel", {-2, 0, 0});
    model("GoblinModel", {0, 0, 0});
    model("SlimeModel", {2, 0, 0});
    SceneObject::create("Rock").addComponent<MeshRenderer>().transform().position({0, 3, 0});
    draw();
    ASSERT_EQ(shapes().size(), 4u);
    int goblins = 0, slimes = 0, rocks = 0;
    for (const DrawCommand* c : shapes()) {
        // Each comparison adds 0 or 1. The counts rely on the three names having different
        // placeholder colours.
        goblins += sameColor(c->color, PlaceholderArt::model("GoblinModel").color);
        slimes += sameColor(c->color, PlaceholderArt::model("SlimeModel").color);
        rocks += sameColor(c->color, PlaceholderArt::model("Rock").color);
    }
    EXPECT_EQ(goblins, 2);
    EXPECT_EQ(slimes, 1);
    EXPECT_EQ(rocks, 1) << "a top-level renderer is named by its own object";

    // The first one leaves; the others keep their own looks in the places they move to.
    Object::destroy(&first.sceneObject().transform().parent()->sceneObject());
    // A destroyed object goes away when the frame ends, so the step has to come before the draw.
    step();
    // The drawer has already drawn these renderers. With the first gone the others move up, and a
    // look kept by position instead of by renderer would land on the wrong shape.
    draw();
    ASSERT_EQ(shapes().size(), 3u);
    goblins = slimes = 0;
    for (const DrawCommand* c : shapes()) {
        goblins += sameColor(c->color, PlaceholderArt::model("GoblinModel").color);
        slimes += sameColor(c->color, PlaceholderArt::model("SlimeModel").color);
    }
    EXPECT_EQ(goblins, 1);
    EXPECT_EQ(slimes, 1);

    // A caller may keep renderers to itself.
    drawer.skip = [](const Renderer& r) { return r.transform().parent() && r.transform().parent()->sceneObject().name() == "SlimeModel"; };
    // The renderers are already known to the drawer from the draws above; forgetting them makes it
    // take them in anew under the skip rule. Of the three shapes the slime drops out, leaving a
    // goblin and the rock.
    drawer.forget();
    draw();
    EXPECT_EQ(shapes().size(), 2u);
}

TEST_F(SceneDrawerTest, WorldTextsAndParticlesAreDrawnOnTop) {
    camera(true);
    model("GoblinModel", {0, 0, 5});
    SceneObject& number = SceneObject::create("DamageText");
    number.transform().position({1, 1, 0});
    TextMesh& text = number.addComponent<TextMesh>();
    text.text("<color=red>12</color>");
    // The text's own renderer draws no shape of its own.
    number.addComponent<MeshRenderer>();

    ParticleSystem& emitter = SceneObject::create("Spawner").addComponent<ParticleSystem>();
    emitter.transform().position({-1, 0, 2});
    // No speed and no emission shape keep the particles exactly on the emitter, and without
    // playing on awake the three emitted by hand are the only ones.
    emitter.main.startSpeed = engine::MinMaxCurve(0.0f);
    emitter.main.startColor = engine::MinMaxGradient(Color(0, 1, 0, 1));
    emitter.main.playOnAwake = false;
    emitter.shape.enabled = false;
    emitter.emit(3);
    step();
    draw();

    ASSERT_EQ(list.texts(), std::vector<std::string>{"12"});
    const auto all = shapes();
    ASSERT_EQ(all.size(), 4u) << "the model and three dots";
    // The model at z = 5 is 15 units from the camera and the dots at z = 2 are 12, so the model
    // comes first.
    EXPECT_TRUE(sameColor(all[0]->color, PlaceholderArt::model("GoblinModel").color)) << "farthest first";
    const Vector3 dotAt = Camera::main()->worldToScreenPoint({-1, 0, 2});
    for (size_t i = 1; i < all.size(); ++i) {
        EXPECT_EQ(all[i]->shape, DrawShape::Ellipse);
        EXPECT_TRUE(sameColor(all[i]->color, Color(0, 1, 0, 1)));
        EXPECT_NEAR(centre(*all[i]).x, dotAt.x, 0.05f);
        EXPECT_NEAR(centre(*all[i]).y, dotAt.y, 0.05f);
    }
    // The text must be the very last command, over both the model and the dots.
    const DrawCommand& drawnText = list.commands().back();
    ASSERT_EQ(drawnText.kind, DrawCommand::Kind::Text);
    ASSERT_EQ(drawnText.runCount, 1u);
    // The command holds the index of its first run in the list's shared runs, together with a
    // count.
    EXPECT_TRUE(list.runs()[drawnText.runs].color.has_value()) << "the runs keep their rich-text colour";
    const Vector3 textAt = Camera::main()->worldToScreenPoint({1, 1, 0});
    EXPECT_NEAR(centre(drawnText).x, textAt.x, 0.05f);
    EXPECT_NEAR(DrawList::boundsOf(drawnText.quad).height, 0.5f * Screen::height() / 10.0f, 0.05f)
        << "36 points: half a unit high";

    text.text("7");
    // Nobody tells the drawer about the new text; it has to notice the change by itself.
    draw();
    EXPECT_EQ(list.texts(), std::vector<std::string>{"7"}) << "a changed text is read again";
}

TEST_F(SceneDrawerTest, TextsUnderAParentLandAtTheirWorldPlaceAndScale) {
    camera(true);
    SceneObject& host = SceneObject::create("Pool");
    SceneObject& holder = SceneObject::create("Holder");
    // Text 2 at local (0.5, 1) lands at -2 + 2 * 0.5 = -1 and 2 * 1 = 2, and is drawn twice as
    // high.
    holder.transform().position({-2, 0, 0});
    holder.transform().localScale({2, 2, 2});
    struct Case {
        const char* text;
        // Null puts the text at the top level, where local and world place are the same.
        SceneObject* parent;
        Vector3 local;
    };
    // Texts under the same parent are not neighbours here: 1 and 3 share the host, with one under
    // the holder between them. A parent's values carried over from the text before would misplace
    // the next.
    const Case cases[] = {
        {"1", &host, {1, 1, 0}}, {"2", &holder, {0.5f, 1, 0}}, {"3", &host, {-1, 0, 0}}, {"4", nullptr, {0, -2, 0}}};
    for (const Case& c : cases) {
        SceneObject& o = c.parent ? SceneObject::create("Text", c.parent->transform()) : SceneObject::create("Text");
        o.transform().localPosition(c.local);
        o.addComponent<TextMesh>().text(c.text);
    }
    // Finds a command by its string, since the order of the texts is not under test. Returns null
    // when the text was not drawn.
    const auto drawn = [&](const char* text) -> const DrawCommand* {
        for (const DrawCommand& c : list.commands())
            if (c.kind == DrawCommand::Kind::Text && list.strings()[c.text] == text) return &c;
        return nullptr;
    };
    const float halfUnit = 0.5f * Screen::height() / 10.0f;
    // A failed assertion leaves just this lambda, so the remaining texts are still checked; the
    // trace names the one that failed.
    const auto expectAt = [&](const char* text, const Vector3& world, float pixelsHigh) {
        SCOPED_TRACE(text);
        const DrawCommand* c = drawn(text);
        ASSERT_NE(c, nullptr);
        const Vector3 at = Camera::main()->worldToScreenPoint(world);
        EXPECT_NEAR(centre(*c).x, at.x, 0.05f);
        EXPECT_NEAR(centre(*c).y, at.y, 0.05f);
        EXPECT_NEAR(height(*c), pixelsHigh, 0.05f);
    };
    draw();
    expectAt("1", {1, 1, 0}, halfUnit);
    expectAt("2", {-1, 2, 0}, 2 * halfUnit);
    expectAt("3", {-1, 0, 0}, halfUnit);
    expectAt("4", {0, -2, 0}, halfUnit);

    // The parent moves and grows between frames: its texts follow.
    host.transform().position({0, 1, 0});
    // Text 1 moves to 3 * 1 = 3 and 1 + 3 * 1 = 4, text 3 to -3 and 1. Text 4 has no parent and
    // must stay where it was.
    host.transform().localScale({3, 3, 3});
    draw();
    expectAt("1", {3, 4, 0}, 3 * halfUnit);
    expectAt("3", {-3, 1, 0}, 3 * halfUnit);
    expectAt("4", {0, -2, 0}, halfUnit);
}

}  // namespace

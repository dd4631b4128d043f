/*
 * Drives several small UI components on real scene objects and reads the result back from the
 * images, texts, transforms and renderers they touch. The fixtures build the objects and keep bare
 * pointers to them, while the tests set the components' public fields directly, as configuration
 * would. Much of the checking concerns lists that don't match: too few frames, null or destroyed
 * graphics, no mask, no canvas. Some effects arrive only with a world step, such as the clipping
 * setup or the end of a layout mark, so where the calls to step() stand is part of what is tested.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/math/Rect.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/CullingObject.h"
#include "framework/ui/FeedBackAction.h"
#include "framework/ui/GroupColorUI.h"
#include "framework/ui/ImageSpritePicker.h"
#include "framework/ui/MaskedObject.h"
#include "framework/ui/UILayoutRebuild.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {

// The three lists given to the picker differ in length on purpose: 3 frames, 4 colours and 5
// texts. One index can then lie past the end of one list and still inside another, which shows
// that each list is bounded by its own size.
class ImageSpritePickerTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Sprite pivots are in pixels and the RectTransform's is a fraction of the size, so this
        // one becomes 25/100 and 10/50, or (0.25, 0.2). The next gives 20/40 and 80/80, or (0.5,
        // 1). The third has zero width, so no fraction exists for it.
        frames.push_back(std::make_unique<Sprite>("rank0", Rect(0, 0, 100, 50), Vector2(25, 10)));
        frames.push_back(std::make_unique<Sprite>("rank1", Rect(0, 0, 40, 80), Vector2(20, 80)));
        frames.push_back(std::make_unique<Sprite>("flat", Rect(0, 0, 0, 30), Vector2(5, 5)));
    }
    // Gives the object either an Image or a Text as its graphic, and the other fixture pointer
    // stays null, so a test must use only the one it asked for. The graphic is added before the
    // picker.
    ImageSpritePicker& makePicker(bool withImage) {
        SceneObject& o = SceneObject::create("Frame");
        rect = &o.addComponent<RectTransform>();
        if (withImage) image = &o.addComponent<Image>();
        else label = &o.addComponent<Text>();
        auto& picker = o.addComponent<ImageSpritePicker>();
        for (auto& s : frames) picker.frames.emplace_back(s.get());
        picker.colors = {Color::red(), Color::green(), Color::blue(), Color::yellow()};
        picker.texts = {"I", "II", "III", "IV", "V"};
        return picker;
    }
    // Owns the sprites. The picker's own list is filled from bare pointers to them, so they must
    // stay here as long as a picker may use them.
    std::vector<std::unique_ptr<Sprite>> frames;
    RectTransform* rect = nullptr;
    Image* image = nullptr;
    Text* label = nullptr;
};

TEST_F(ImageSpritePickerTest, AFrameBringsItsSpritePivotColourAndText) {
    ImageSpritePicker& picker = makePicker(true);
    SceneObject& o = picker.sceneObject();
    Text& text = SceneObject::create("Label", o.transform()).addComponent<Text>();
    picker._textLabel = &text;  // configured onto a child

    picker.setFrameIndex(1);
    EXPECT_EQ(image->sprite(), frames[1].get());
    EXPECT_EQ(rect->pivot(), Vector2(0.5f, 1.0f));
    EXPECT_EQ(image->color(), Color::green());
    EXPECT_EQ(text.text(), "II");

    // Pixel-perfect mode also sizes the rect to the sprite: frame 0 is 100 by 50, and that becomes
    // sizeDelta.
    picker.isPixelPerfect = true;
    picker.setFrameIndex(0);
    EXPECT_EQ(rect->pivot(), Vector2(0.25f, 0.2f));
    EXPECT_EQ(rect->sizeDelta(), Vector2(100, 50));

    // Past the last frame: the last sprite, the pivot kept, longer lists still apply.
    picker.setFrameIndex(3);
    // Index 3 is past the three frames, so the sprite falls back to the last one, while the fourth
    // colour and the fourth text still exist and are applied.
    EXPECT_EQ(image->sprite(), frames[2].get());
    EXPECT_EQ(rect->pivot(), Vector2(0.25f, 0.2f));
    EXPECT_EQ(image->color(), Color::yellow());
    EXPECT_EQ(text.text(), "IV");
    picker.setFrameIndex(4);
    EXPECT_EQ(image->color(), Color::yellow());  // no fifth colour
    EXPECT_EQ(text.text(), "V");
}

TEST_F(ImageSpritePickerTest, BrokenInputsChangeNothingUnsafe) {
    ImageSpritePicker& picker = makePicker(true);
    picker.setFrameIndex(0);

    // A sprite without area keeps the pivot instead of dividing by zero.
    picker.setFrameIndex(2);
    EXPECT_EQ(image->sprite(), frames[2].get());
    EXPECT_EQ(rect->pivot(), Vector2(0.25f, 0.2f));

    // A negative index changes neither sprite nor colour; both stay as frame 2 left them.
    picker.setFrameIndex(-1);
    EXPECT_EQ(image->sprite(), frames[2].get());
    EXPECT_EQ(image->color(), Color::blue());

    // With no frames there is no last sprite to fall back to, so the image keeps its sprite. The
    // colour list is independent of that and index 1 still turns the image green.
    picker.frames.clear();
    picker.setFrameIndex(1);
    EXPECT_EQ(image->sprite(), frames[2].get());
    EXPECT_EQ(image->color(), Color::green());
}

TEST_F(ImageSpritePickerTest, WithoutAnImageColourAndTextStillApply) {
    ImageSpritePicker& picker = makePicker(false);
    // Pixel-perfect mode is on although there is no image to size by, so this path has to cope
    // with a null image too.
    picker.isPixelPerfect = true;
    picker.setFrameIndex(1);
    EXPECT_EQ(picker.Image(), nullptr);
    EXPECT_EQ(label->color(), Color::green());  // the text is the object's graphic
    EXPECT_EQ(label->text(), "II");
}

class GroupColorUITest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        SceneObject& o = SceneObject::create("Card");
        a = &SceneObject::create("a", o.transform()).addComponent<Image>();
        b = &SceneObject::create("b", o.transform()).addComponent<Image>();
        // One graphic is reduced in red and the other in alpha, so a product shows in a different
        // channel for each and replacing the colour can't pass for multiplying it.
        a->color({0.5f, 1.0f, 1.0f, 1.0f});
        b->color({1.0f, 1.0f, 1.0f, 0.5f});
        group = &o.addComponent<GroupColorUI>();
        // The null in the middle must be skipped without stopping the walk, or b would never be
        // coloured.
        group->graphics = {a, nullptr, b};
    }
    Image* a = nullptr;
    Image* b = nullptr;
    GroupColorUI* group = nullptr;
};

TEST_F(GroupColorUITest, MultiplyingOntoTheFirstSeenColours) {
    group->mul = true;
    const Color half{0.5f, 0.5f, 0.5f, 1.0f};
    group->Color(half);
    // The product is taken from the remembered colour and not from the one now shown. Red of a is
    // 0.5 * 0.5 = 0.25 after both calls; multiplying the shown colour again would give 0.125.
    group->Color(half);  // the same as once
    EXPECT_EQ(a->color(), Color(0.25f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(b->color(), Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(group->Color(), half);

    // White multiplies by one, so it brings back the remembered colours exactly, including the
    // half alpha of b.
    group->Color(Color::white());
    EXPECT_EQ(a->color(), Color(0.5f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(b->color(), Color(1.0f, 1.0f, 1.0f, 0.5f));

    // A graphic added later is remembered with its colour at that time.
    Image& c = SceneObject::create("c", group->transform()).addComponent<Image>();
    c.color(Color::red());
    group->graphics.emplace_back(&c);
    group->Color(half);
    EXPECT_EQ(c.color(), Color(0.5f, 0.0f, 0.0f, 1.0f));

    // Enabling applies the stored colour again; a destroyed graphic is passed over.
    Object::destroy(&b->sceneObject());
    step();
    // Black is painted behind the group's back. Multiplying black would leave it black, so the
    // 0.25 expected below can come only from the remembered colour and the stored half.
    a->color(Color::black());
    group->enabled(false);
    group->enabled(true);
    EXPECT_EQ(a->color(), Color(0.25f, 0.5f, 0.5f, 1.0f));
}

TEST_F(GroupColorUITest, WithoutMultiplyingEveryGraphicTakesTheColour) {
    group->Color(Color::cyan());
    EXPECT_EQ(a->color(), Color::cyan());
    EXPECT_EQ(b->color(), Color::cyan());
    // Nothing is remembered when not multiplying, because the original colours play no part in the
    // result.
    EXPECT_TRUE(group->cacheColor.empty());
}

// An overlay canvas over a 1000 × 1000 screen (canvas units are pixels, origin at the
// screen centre); a mask 200 × 200 centred at (100, 0) and, under it, an 800 × 800 picture
// with its own nested canvas.
class MaskedObjectTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Screen::setResolution(1000, 1000);
        SceneObject& root = SceneObject::create("Canvas");
        root.addComponent<RectTransform>();
        root.addComponent<Canvas>();
        root.addComponent<GraphicRaycaster>();
        // In canvas units this mask covers x from 0 to 200 and y from -100 to 100, which is the
        // clip rectangle the test expects. The picture shares its centre, so it covers x from -300
        // to 500 and sticks out on both sides.
        maskObject = &rectObject("Mask", root.transform(), {100, 0}, {200, 200});
        mask = &maskObject->addComponent<Mask>();
        picture = &rectObject("Picture", maskObject->transform(), {0, 0}, {800, 800});
        picture->addComponent<Canvas>();
        picture->addComponent<GraphicRaycaster>();
        picture->addComponent<Image>();
        SceneObject& icon = rectObject("Icon", picture->transform(), {0, 0}, {10, 10});
        icon.addComponent<Image>();
        // Switched off before MaskedObject is added, so its renderer is found only if the search
        // includes inactive objects.
        icon.setActive(false);
        masked = &picture->addComponent<MaskedObject>();
    }
    SceneObject& rectObject(const std::string& name, Transform& parent, Vector2 at, Vector2 size) {
        SceneObject& o = SceneObject::create(name, parent);
        auto& r = o.addComponent<RectTransform>();
        r.sizeDelta(size);
        r.anchoredPosition(at);
        return o;
    }
    // Gives the name of the topmost object under a screen point, or an empty string where nothing
    // is hit, so that a miss can be compared like a hit.
    std::string hit(Vector2 screen) {
        SceneObject* o = EventSystem::current().objectAt(screen);
        return o ? o->name() : "";
    }
    SceneObject* maskObject = nullptr;
    Mask* mask = nullptr;
    SceneObject* picture = nullptr;
    MaskedObject* masked = nullptr;
};

TEST_F(MaskedObjectTest, RenderersBelowClipToTheMaskInTheRootCanvasSpace) {
    // Runs before the first step, when the component has not found its mask and canvas; the call
    // must return without touching them.
    masked->SetTargetClippingRect();  // not set up yet: nothing
    step();
    ASSERT_TRUE(masked->initialized);
    ASSERT_EQ(masked->canvasRendererToClip.size(), 2u);  // the inactive icon's too
    EXPECT_EQ(masked->maskRectTransform.get(), maskObject->getComponent<RectTransform>());

    mask->enabled(false);  // so only the clip rectangles cut the pointer off
    // Screen (750, 500) is canvas (250, 0): inside the picture, but 50 units to the right of the
    // mask's edge at 200. It is hit before clipping and missed after. Screen (650, 500) is canvas
    // (150, 0), inside the mask, and stays hit.
    EXPECT_EQ(hit({750, 500}), "Picture");
    masked->SetTargetClippingRect();
    for (const auto& r : masked->canvasRendererToClip) {
        ASSERT_TRUE(r->hasRectClipping());
        EXPECT_EQ(r->clipRect(), Rect(0, -100, 200, 200));
    }
    EXPECT_EQ(hit({750, 500}), "");
    EXPECT_EQ(hit({650, 500}), "Picture");
}

TEST_F(MaskedObjectTest, WithoutAMaskOrCanvasNothingIsClipped) {
    step();
    // Replaces what the step set up on its own, now with a null mask, so the clipping call has
    // renderers to walk but no rectangle to give them.
    masked->Initialize(&picture->getComponentInParent<Canvas>()->rootCanvas(), nullptr);
    masked->SetTargetClippingRect();
    for (const auto& r : masked->canvasRendererToClip) EXPECT_FALSE(r->hasRectClipping());

    SceneObject& loose = SceneObject::create("Loose");
    auto& alone = loose.addComponent<MaskedObject>();
    step();
    EXPECT_EQ(alone.rootCanvas.get(), nullptr);
    // Passes if it returns: without a root canvas there is no space to express a rectangle in.
    alone.SetTargetClippingRect();
}

class SmallComponentsTest : public testing_support::WorldTest {};

TEST_F(SmallComponentsTest, LayoutRebuildOnEnableAndDisable) {
    SceneObject& o = SceneObject::create("Row");
    auto& rect = o.addComponent<RectTransform>();
    // A step uses up pending marks, as the second one below shows, so the mark checked next comes
    // from adding UILayoutRebuild and not from building the object.
    step();
    o.addComponent<UILayoutRebuild>();
    EXPECT_TRUE(LayoutRebuilder::isMarked(rect));
    step();
    EXPECT_FALSE(LayoutRebuilder::isMarked(rect));
    o.getComponent<UILayoutRebuild>()->enabled(false);
    EXPECT_TRUE(LayoutRebuilder::isMarked(rect));
}

TEST_F(SmallComponentsTest, FeedbackActionAndCullingMarker) {
    SceneObject& o = SceneObject::create("Model");
    auto& feedback = o.addComponent<FeedBackAction>();
    std::vector<std::string> calls;
    feedback.onPlayEvent.add([&] { calls.push_back("play"); });
    feedback.onStopEvent.add([&] { calls.push_back("stop"); });
    feedback.Play();
    feedback.Stop();
    EXPECT_EQ(calls, (std::vector<std::string>{"play", "stop"}));

    auto& culling = o.addComponent<CullingObject>();
    // The marker has to be reachable through its interface type, without the caller knowing the
    // concrete class.
    EXPECT_NE(o.getComponent<ICullingObject>(), nullptr);

    // A copied model's marker points at the copy's own renderer and animator.
    SceneObject& body = SceneObject::create("Body", o.transform());
    // The renderer sits on a child and the animator on the root, so copying must redirect
    // references at both levels. A plain copy of the pointers would leave the new marker steering
    // the original model.
    culling._renderer = &body.addComponent<MeshRenderer>();
    culling.animator = &o.addComponent<Animator>();
    SceneObject& copy = instantiate(o);
    auto* copied = copy.getComponent<CullingObject>();
    EXPECT_EQ(copied->animator.get(), copy.getComponent<Animator>());
    EXPECT_EQ(copied->_renderer.get(), copy.transform().find("Body")->sceneObject().getComponent<MeshRenderer>());
}

}  // namespace

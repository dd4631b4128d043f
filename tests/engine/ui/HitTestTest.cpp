#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Mask.h"

using namespace engine;
using namespace ui_test;

namespace {

class HitTestTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        canvas = &makeCanvas();
    }
    Transform& root() { return canvas->transform(); }
    std::string hitName(Vector2 screen) {
        SceneObject* o = EventSystem::current().objectAt(screen);
        return o ? o->name() : "";
    }
    Canvas* canvas = nullptr;
};

TEST_F(HitTestTest, LaterSiblingsAndChildrenLieOnTop) {
    makeRect("back", root(), {0, 0}, {400, 400});
    SceneObject& front = makeRect("front", root(), {100, 0}, {200, 200});
    makeRect("frontChild", front.transform(), {0, 0}, {50, 50});
    // The canvas centre is the screen centre (500, 500).
    EXPECT_EQ(hitName({400, 500}), "back");
    EXPECT_EQ(hitName({560, 500}), "front");
    EXPECT_EQ(hitName({600, 500}), "frontChild");
    EXPECT_EQ(hitName({50, 50}), "");

    auto hits = EventSystem::current().raycastAll({600, 500});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[2].object->name(), "back");
    EXPECT_EQ(hits[0].worldPosition.x, 600.0f);
}

TEST_F(HitTestTest, ButtonUnderAFullScreenBlockerGetsNothing) {
    SceneObject& b = makeRect("button", root(), {0, 0}, {200, 100});
    int clicks = 0;
    b.addComponent<Button>().onClick.add([&] { ++clicks; });
    tap({500, 500});
    EXPECT_EQ(clicks, 1);

    SceneObject& blocker = makeRect("blocker", root(), {0, 0}, {1000, 1000});
    tap({500, 500});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(hitName({500, 500}), "blocker");

    // A blocker that is hidden, or whose group lets hits through, stops blocking.
    blocker.setActive(false);
    tap({500, 500});
    EXPECT_EQ(clicks, 2);
    blocker.setActive(true);
    blocker.addComponent<CanvasGroup>().blocksRaycasts = false;
    tap({500, 500});
    EXPECT_EQ(clicks, 3);
}

TEST_F(HitTestTest, NestedCanvasWithHigherSortingOrderTakesTheTouch) {
    SceneObject& cell = makeRect("cell", root(), {0, 0}, {200, 200});
    makeRect("blockLayer", root(), {0, 0}, {1000, 1000});
    EXPECT_EQ(hitName({500, 500}), "blockLayer");

    Canvas& nested = cell.addComponent<Canvas>();
    nested.overrideSorting = true;
    nested.sortingOrder = 1000;
    // Without its own raycaster the nested canvas's graphics are not touchable at all.
    EXPECT_EQ(hitName({500, 500}), "blockLayer");
    auto& raycaster = cell.addComponent<GraphicRaycaster>();
    EXPECT_EQ(hitName({500, 500}), "cell");

    // A nested canvas that keeps its parent's sorting draws in hierarchy order again.
    nested.overrideSorting = false;
    EXPECT_EQ(hitName({500, 500}), "blockLayer");

    // Removing the raycaster, then the canvas, puts the cell back under the layer.
    nested.overrideSorting = true;
    Object::destroy(&raycaster);
    step();
    Object::destroy(&nested);
    step();
    EXPECT_EQ(hitName({500, 500}), "blockLayer");
}

TEST_F(HitTestTest, FlagsGroupsAndCanvasesThatTakeElementsOutOfHitTesting) {
    SceneObject& under = makeRect("under", root(), {0, 0}, {400, 400});
    SceneObject& panel = makeRect("panel", root(), {0, 0}, {300, 300});
    SceneObject& icon = makeRect("icon", panel.transform(), {0, 0}, {100, 100});
    (void)under;
    EXPECT_EQ(hitName({500, 500}), "icon");

    icon.getComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(hitName({500, 500}), "panel");

    // "opacity 0, not interactable, not hit-tested": the whole panel lets touches through.
    auto& group = panel.addComponent<CanvasGroup>();
    group.alpha = 0.0f;
    group.interactable = false;
    group.blocksRaycasts = false;
    EXPECT_EQ(hitName({500, 500}), "under");
    group.blocksRaycasts = true;

    // A child group that ignores its parents escapes the parent's setting.
    icon.getComponent<Image>()->raycastTarget = true;
    group.blocksRaycasts = false;
    auto& own = icon.addComponent<CanvasGroup>();
    own.ignoreParentGroups = true;
    EXPECT_EQ(hitName({500, 500}), "icon");
    own.enabled(false);
    EXPECT_EQ(hitName({500, 500}), "under");

    // A disabled canvas hides everything under it.
    group.blocksRaycasts = true;
    canvas->enabled(false);
    EXPECT_EQ(hitName({500, 500}), "");
}

TEST_F(HitTestTest, AlphaThresholdReadsTheSpritePixels) {
    // A 2 × 2 sprite: left column transparent-ish (0.1), right column opaque.
    Sprite sprite("piece", 2, 2);
    sprite.setPixelAlpha(2, 2, {0.1f, 1.0f, 0.1f, 1.0f});
    SceneObject& under = makeRect("under", root(), {0, 0}, {400, 400});
    (void)under;
    SceneObject& piece = makeRect("piece", root(), {0, 0}, {200, 200});
    Image& image = *piece.getComponent<Image>();
    image.sprite(&sprite);

    struct Case {
        float threshold;
        const char* left;
        const char* right;
    };
    for (const Case& c : {Case{0.0f, "piece", "piece"}, Case{0.01f, "piece", "piece"}, Case{0.2f, "under", "piece"},
                          Case{1.0f, "under", "piece"}}) {
        image.alphaHitTestMinimumThreshold = c.threshold;
        EXPECT_EQ(hitName({450, 500}), c.left) << c.threshold;
        EXPECT_EQ(hitName({550, 500}), c.right) << c.threshold;
    }

    // A sprite without readable pixels counts as opaque everywhere.
    Sprite plain("plain", 2, 2);
    image.sprite(&plain);
    EXPECT_EQ(hitName({450, 500}), "piece");
}

TEST_F(HitTestTest, MasksAndClipRectanglesCutTheTouchableArea) {
    SceneObject& viewport = makeRect("viewport", root(), {0, 0}, {200, 200}, false);
    viewport.addComponent<Mask>();
    makeRect("item", viewport.transform(), {150, 0}, {200, 100});
    // The item spans x 550..750 on screen, the mask 400..600.
    EXPECT_EQ(hitName({580, 500}), "item");
    EXPECT_EQ(hitName({650, 500}), "");

    SceneObject& other = makeRect("clipped", root(), {-300, 0}, {200, 200});
    // Clip rectangle in the canvas's space: only its right half stays.
    other.getComponent<Image>()->canvasRenderer().enableRectClipping(Rect(-300, -100, 100, 200));
    EXPECT_EQ(hitName({150, 500}), "");
    EXPECT_EQ(hitName({250, 500}), "clipped");
}

TEST_F(HitTestTest, ScaledFlatElementsAreNotHit) {
    SceneObject& pop = makeRect("pop", root(), {0, 0}, {200, 200});
    pop.transform().localScale({0, 0, 0});
    EXPECT_EQ(hitName({500, 500}), "");
    pop.transform().localScale({0.5f, 0.5f, 1});
    EXPECT_EQ(hitName({540, 500}), "pop");
    EXPECT_EQ(hitName({560, 500}), "");
}

TEST_F(HitTestTest, CameraSpaceCanvasIsHitThroughItsCamera) {
    Canvas& c = makeCameraCanvas("worldCanvas");
    SceneObject& o = c.sceneObject();
    Camera& cam = *c.worldCamera();
    makeRect("left", o.transform(), {-250, 0}, {100, 100});
    // The overlay canvas is on top wherever it has something.
    makeRect("overlayItem", root(), {250, 0}, {100, 100});

    EXPECT_NEAR(o.transform().position().z, -5.0f, 1e-4f);
    EXPECT_NEAR(o.transform().localScale().x, 0.01f, 1e-6f);  // 10 world units over 1000 px
    auto hits = EventSystem::current().raycastAll({250, 500});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].object->name(), "left");
    EXPECT_EQ(hits[0].camera.get(), &cam);
    EXPECT_NEAR(hits[0].worldPosition.x, -2.5f, 1e-3f);
    EXPECT_EQ(hitName({750, 500}), "overlayItem");
}

}  // namespace

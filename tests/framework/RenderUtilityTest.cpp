/*
 * Covers the rendering helpers: finding cameras, sprites and textures by name, fitting a sprite
 * into an image, and generating an arc mesh. The lookup tests register a few near-miss entries
 * first, so that a match by prefix or by name alone would show. Failed lookups are checked through
 * the log as well as the null result. Sprites added through addSprite belong to SpriteResources,
 * whereas those built on the stack must be detached from their image before they go out of scope.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/AtlasLoader.h"
#include "framework/CacheTexture2D.h"
#include "framework/CameraExtension.h"
#include "framework/ImageExtension.h"
#include "framework/MeshUtility.h"
#include "framework/ResourceExtension.h"
#include "framework/SpriteExtends.h"
#include "framework/SpriteResources.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {

class RenderUtilityTest : public testing_support::WorldTest {
protected:
    // Ownership passes to the resource table, and the returned reference is used to compare
    // identity in lookups.
    Sprite& addSprite(const std::string& path, const std::string& name, float w = 10, float h = 10) {
        return SpriteResources::current().add(path, std::make_unique<Sprite>(name, w, h));
    }
    Image& image(const Vector2& size = {100, 100}) {
        SceneObject& o = SceneObject::create("Icon");
        o.addComponent<RectTransform>().sizeDelta(size);
        return o.addComponent<Image>();
    }
};

TEST_F(RenderUtilityTest, CamerasAreFoundByTheirObjectsName) {
    Camera& main = SceneObject::create("Main").addComponent<Camera>();
    Camera& ui = SceneObject::create("UICamera").addComponent<Camera>();
    EXPECT_EQ(CameraExtension::getCameraByName("UICamera"), &ui);
    EXPECT_EQ(CameraExtension::getCameraByName("Main"), &main);
    // A camera on an inactive object is treated as absent, giving the same null as an unknown
    // name.
    ui.sceneObject().setActive(false);
    EXPECT_EQ(CameraExtension::getCameraByName("UICamera"), nullptr);
    EXPECT_EQ(CameraExtension::getCameraByName("Missing"), nullptr);
}

TEST_F(RenderUtilityTest, SpritesLoadByResourcePathAndNameAndAMissingOneIsLogged) {
    Sprite& coin = addSprite("Atlas/Items", "Coin");
    Sprite& gem = addSprite("Atlas/Items", "Gem");
    addSprite("Atlas/ItemsOld", "Coin");  // a different path that only starts the same
    Sprite& frame = addSprite("Atlas/Frames/Gold", "Frame");

    EXPECT_EQ(ResourceExtension::LoadAtlas("Atlas/Items", "Gem"), &gem);
    EXPECT_EQ(ResourceExtension::LoadAtlas("Atlas/Items", "Coin"), &coin);
    // The path also reaches nested folders: "Atlas" finds the frame stored under
    // "Atlas/Frames/Gold".
    EXPECT_EQ(ResourceExtension::LoadAtlas("Atlas", "Frame"), &frame);
    EXPECT_EQ(log().count(LogLevel::Error), 0u);
    // The sprite is missing in the first call and the whole path in the second; each logs one
    // error.
    EXPECT_EQ(ResourceExtension::LoadAtlas("Atlas/Items", "Star"), nullptr);
    EXPECT_EQ(ResourceExtension::LoadAtlas("Nowhere", "Coin"), nullptr);
    EXPECT_EQ(log().count(LogLevel::Error), 2u);
    // "Coin" exists only under longer paths, so a bare name finds nothing.
    EXPECT_EQ(SpriteExtends::loadSprite("Coin"), nullptr);

    AtlasLoader atlas("Atlas/Items");
    // Two, not three: the coin under "Atlas/ItemsOld" is not part of this path.
    EXPECT_EQ(atlas.atlasCount(), 2);
    EXPECT_EQ(atlas.getAtlas("Gem"), &gem);
    // The frame exists elsewhere, but a loader answers only from its own path and names the
    // missing sprite in the log.
    EXPECT_EQ(atlas.getAtlas("Frame"), nullptr);
    EXPECT_TRUE(log().containsSubstring("Frame"));
    AtlasLoader empty("Atlas/None");
    EXPECT_EQ(empty.atlasCount(), 0);
    EXPECT_TRUE(log().containsSubstring("Atlas/None"));
}

TEST_F(RenderUtilityTest, TexturesAreFoundByNameWhileAlive) {
    CacheTexture2D cache;
    auto a = std::make_unique<Texture2D>("Banner", 64, 32);
    auto b = std::make_unique<Texture2D>("Banner", 8, 8);
    // The cache takes raw pointers and the test keeps ownership. Of two live textures with one
    // name the first added wins, and a null entry is tolerated.
    cache.addTexture(a.get());
    cache.addTexture(b.get());
    cache.addTexture(nullptr);
    EXPECT_EQ(cache.getTextureByName("Banner"), a.get());
    // Destroying the first texture makes the lookup pass over it and return the second of the same
    // name.
    a.reset();
    EXPECT_EQ(cache.getTextureByName("Banner"), b.get());
    EXPECT_EQ(cache.getTextureByName("Other"), nullptr);
}

TEST_F(RenderUtilityTest, SetSpriteFitsTheNativeSizeIntoTheMaximumKeepingItsAspect) {
    struct Case {
        Vector2 native, max, expected;
    };
    // The full height is tried first: 200x100 into 300x50 gives a width of 200 × 50 / 100 = 100,
    // which fits. Into 60x50 that same 100 is too wide, so the width becomes 60 and the height 60
    // × 100 / 200 = 30.
    const Case cases[] = {
        {{200, 100}, {300, 50}, {100, 50}},   // the full height fits
        {{200, 100}, {60, 50}, {60, 30}},     // too wide: the full width
        {{30, 70}, {100, 100}, {42, 100}},    // 42.857 truncated
        {{70, 30}, {50, 100}, {50, 21}},      // 21.43 truncated
    };
    for (const Case& c : cases) {
        Image& img = image();
        // A scale other than one shows that fitting changes the rect's size and leaves the
        // object's scale alone.
        img.transform().localScale(Vector3(2, 2, 1));
        Sprite sprite("Icon", c.native.x, c.native.y);
        ImageExtension::SetSprite(img, &sprite, c.max);
        EXPECT_EQ(img.sprite(), &sprite);
        EXPECT_EQ(img.rectTransform()->size(), c.expected) << c.native.x << "x" << c.native.y;
        EXPECT_EQ(img.transform().localScale(), Vector3(2, 2, 1));
        // The image lives on in the world while the sprite ends with this iteration, so the link
        // is cut first.
        img.sprite(nullptr);
    }
}

TEST_F(RenderUtilityTest, SetSpriteWithoutAMaximumOrASpriteOrAnAreaDoesLittle) {
    Sprite sprite("Icon", 40, 20);
    Image& plain = image({7, 9});
    // A zero maximum means no fitting: the sprite is assigned and the 7x9 rect is left as it was.
    ImageExtension::SetSprite(plain, &sprite, Vector2(0, 0));
    EXPECT_EQ(plain.sprite(), &sprite);
    EXPECT_EQ(plain.rectTransform()->size(), Vector2(7, 9));

    Image& none = image();
    // A null sprite hides the object only when a maximum is given; with a zero maximum, below, it
    // stays active.
    ImageExtension::SetSprite(none, nullptr, Vector2(50, 50));
    EXPECT_FALSE(none.sceneObject().activeSelf());
    Image& noneNoMax = image();
    ImageExtension::SetSprite(noneNoMax, nullptr, Vector2(0, 0));
    EXPECT_TRUE(noneNoMax.sceneObject().activeSelf());

    // A height of zero leaves no usable aspect ratio. The image then takes the native 40x0 size
    // with one warning, rather than an infinite or NaN width.
    Sprite flat("Line", 40, 0);
    Image& guarded = image();
    ImageExtension::SetSprite(guarded, &flat, Vector2(50, 50));
    EXPECT_EQ(guarded.rectTransform()->size(), Vector2(40, 0));
    EXPECT_TRUE(std::isfinite(guarded.rectTransform()->size().x));
    EXPECT_EQ(log().count(LogLevel::Warning), 1u);
    guarded.sprite(nullptr);
    plain.sprite(nullptr);
}

TEST(MeshUtility, ArchMeshIsAFanFromTheApexOverTheArc) {
    const auto mesh = MeshUtility::GenerateArchMesh(2.0f, 90.0f);
    // One apex plus 101 arc points, which makes 100 steps of 0.9 degrees for a 90 degree arc.
    // Vertex 51 is therefore 50 steps along, at 45 degrees or 0.785 radians.
    ASSERT_EQ(mesh->vertexCount(), 102);
    EXPECT_EQ(mesh->vertices[0], Vector3::zero());
    EXPECT_NEAR(mesh->vertices[1].x, 2.0f, 1e-5f);
    EXPECT_NEAR(mesh->vertices[1].y, 0.0f, 1e-5f);
    EXPECT_NEAR(mesh->vertices[51].x, 2.0f * std::cos(0.785398163f), 1e-5f);
    EXPECT_NEAR(mesh->vertices[101].x, 0.0f, 1e-5f);
    EXPECT_NEAR(mesh->vertices[101].y, 2.0f, 1e-5f);
    // Each of the 100 steps yields one triangle {0, i, i + 1}, from {0, 1, 2} to {0, 100, 101}.
    ASSERT_EQ(mesh->triangles.size(), 300u);
    EXPECT_EQ((std::vector<int>(mesh->triangles.begin(), mesh->triangles.begin() + 3)), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ((std::vector<int>(mesh->triangles.end() - 3, mesh->triangles.end())), (std::vector<int>{0, 100, 101}));
    for (int index : mesh->triangles) EXPECT_LT(index, mesh->vertexCount());
    EXPECT_EQ(mesh->normals, std::vector<Vector3>(102, Vector3::forward()));
    EXPECT_EQ(mesh->colors, std::vector<Color>(102, Color::white()));
}

}  // namespace

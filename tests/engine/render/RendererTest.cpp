/*
 * Checks what renderer components and their materials report back: shader property ids, own
 * material copies, property blocks, bounds, trails and text. Apart from the shader test, each one
 * builds scene objects, attaches a renderer with addComponent and reads the result straight from
 * it. The trail test is the one that steps frames, since a trail gains and loses points as time
 * passes; elsewhere a setter shows its effect at once.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {

class RendererTest : public testing_support::WorldTest {};

TEST_F(RendererTest, ShaderIdsAreStablePerNameAndGlobalsPerWorld) {
    const int fill = Shader::propertyToId("_FillAmount");
    EXPECT_EQ(Shader::propertyToId("_FillAmount"), fill);
    EXPECT_NE(Shader::propertyToId("_Hit"), fill);
    EXPECT_EQ(Shader::propertyName(fill), "_FillAmount");
    const int light = Shader::propertyToId("_ColorLighting");
    Shader::setGlobalColor(light, Color::red());
    EXPECT_EQ(Shader::getGlobalColor(light), Color::red());
    // Ids outlive the world while global values belong to it, so the red set above reads as clear
    // after the reset and the id keeps its number.
    World::reset();
    EXPECT_EQ(Shader::getGlobalColor(light), Color::clear());
    EXPECT_EQ(Shader::propertyToId("_FillAmount"), fill);
}

TEST_F(RendererTest, OwnMaterialCopiesAndPropertyBlocks) {
    Material shared("Bar");
    const int fill = Shader::propertyToId("_FillAmount");
    shared.setFloat(fill, 1.0f);
    SceneObject& a = SceneObject::create("a");
    SceneObject& b = SceneObject::create("b");
    auto& ra = a.addComponent<MeshRenderer>();
    auto& rb = b.addComponent<MeshRenderer>();
    ra.sharedMaterial(&shared);
    rb.sharedMaterial(&shared);

    // The first call swaps in a copy that ra alone uses, so 0.25 written through it leaves the
    // shared fill at 1.0 and rb on the shared material.
    Material* own = ra.material();
    EXPECT_EQ(ra.material(), own);  // made once
    EXPECT_EQ(own->name(), "Bar (Instance)");
    own->setFloat(fill, 0.25f);
    EXPECT_EQ(shared.getFloat(fill), 1.0f);
    EXPECT_EQ(rb.sharedMaterial(), &shared);

    // One block shared by every renderer of a model: each renderer keeps its own copy.
    const int hit = Shader::propertyToId("_Hit");
    MaterialPropertyBlock block;
    ra.getPropertyBlock(block);
    EXPECT_TRUE(block.isEmpty());
    block.setFloat(hit, 1.0f);
    ra.setPropertyBlock(block);
    rb.setPropertyBlock(block);
    block.setFloat(hit, 0.0f);
    EXPECT_EQ(ra.propertyBlock().getFloat(hit), 1.0f);
    EXPECT_TRUE(rb.hasPropertyBlock());
}

TEST_F(RendererTest, BoundsFollowMeshSpriteAndTransform) {
    Mesh mesh;
    mesh.vertices = {{-1, 0, 0}, {1, 2, 0}, {0, 0, 3}};
    mesh.recalculateBounds();
    SceneObject& o = SceneObject::create("model");
    o.addComponent<MeshFilter>().sharedMesh(&mesh);
    auto& r = o.addComponent<MeshRenderer>();
    o.transform().position({10, 0, 0});
    o.transform().localScale({2, 2, 2});
    // Scale comes before translation: x runs from -1 * 2 + 10 = 8 to 1 * 2 + 10 = 12, y from 0 to
    // 4 and z from 0 to 6.
    EXPECT_EQ(r.bounds().min(), Vector3(8, 0, 0));
    EXPECT_EQ(r.bounds().max(), Vector3(12, 4, 6));

    auto& skinned = SceneObject::create("hero").addComponent<SkinnedMeshRenderer>();
    skinned.sharedMesh(&mesh);
    EXPECT_EQ(skinned.bounds().size().y, 2.0f);

    Sprite icon("icon", 200, 100);
    auto& sr = SceneObject::create("icon").addComponent<SpriteRenderer>();
    sr.sprite(&icon);
    // 200 x 100 pixels make 2 x 1 units at 100 pixels a unit, and a sprite has no depth.
    EXPECT_EQ(sr.bounds().size(), Vector3(2, 1, 0));
    // A clear-and-set-back counts as two changes: the front end redraws.
    sr.sprite(nullptr);
    sr.sprite(&icon);
    EXPECT_EQ(sr.spriteChanges(), 3);
    EXPECT_FALSE(dynamic_cast<Renderer*>(&sr) == nullptr);
    EXPECT_EQ(dynamic_cast<MeshRenderer*>(static_cast<Renderer*>(&sr)), nullptr);
}

TEST_F(RendererTest, TrailRecordsRecentPointsAndClears) {
    SceneObject& o = SceneObject::create("projectile");
    auto& trail = o.addComponent<TrailRenderer>();
    // Lies between two multiples of the 0.1 step, so rounding cannot decide whether a point is too
    // old. After the eighth move the ages 0 to 0.5 survive, which are the six points x = 3 to 8.
    trail.time = 0.55f;
    step(0.1f);
    for (int i = 1; i <= 8; ++i) {
        o.transform().position({static_cast<float>(i), 0, 0});
        step(0.1f);
    }
    // Points older than the trail time are gone.
    EXPECT_EQ(trail.positionCount(), 6);
    EXPECT_EQ(trail.getPosition(trail.positionCount() - 1), Vector3(8, 0, 0));
    trail.clear();
    // With a negative time not even the point of this very step stays; a positive time lets the
    // next step leave one again.
    trail.time = -1.0f;
    step(0.1f);
    EXPECT_EQ(trail.positionCount(), 0);
    trail.time = 0.5f;
    step(0.1f);
    EXPECT_EQ(trail.positionCount(), 1);
}

TEST_F(RendererTest, TextMeshKeepsTextAndAlpha) {
    auto& text = SceneObject::create("damage").addComponent<TextMesh>();
    text.text("<color=red>-12</color>");
    text.alpha(0.5f);
    EXPECT_EQ(text.color.a, 0.5f);
    // The colour tag is parsed away, leaving one run that holds just the visible characters.
    ASSERT_EQ(text.runs().size(), 1u);
    EXPECT_EQ(text.runs()[0].text, "-12");
}

}  // namespace

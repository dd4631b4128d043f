// Floating combat texts: pop, rise, put-away and reuse, on one clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "combat/fighter/AnimationText.h"
#include "combat/fighter/FighterTest.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "framework/PoolExtension.h"

namespace fighter_test {
namespace {

using engine::Vector3;

// Shows floating texts through a fighter's ShowText, or straight from the shared pool, and steps
// frames to watch them pop, rise and go back. A text grows from scale zero past its set scale and
// settles on it, while its position climbs from cachePos by one unit plus its offset. When its
// time is up the pool takes it back, and a later show may hand out the same object, so its state
// has to start afresh. textTemplate() builds what is shown, and runOut() steps until the text is
// put away.
class AnimationTextTest : public FighterTest {
protected:
    engine::ObjectTemplate& textTemplate(bool unscaled = false, Vector3 offset = {}) {
        engine::SceneObject& root = engine::SceneObject::create("DamageText", false);
        root.addComponent<engine::TextMesh>();
        root.addComponent<engine::MeshRenderer>();
        AnimationText& a = root.addComponent<AnimationText>();
        a.scale = 1.5f;
        a.runOnUnscaleTime = unscaled;
        a.offset = offset;
        // The two variants need different names, since tests use them side by side as separate
        // templates.
        return assets().add(engine::ObjectTemplate::capture(root, unscaled ? "UnscaledText" : "DamageText"));
    }
    Character& fighterAt(Vector3 at) {
        Character& c = spawn(*goblin);
        c.transform().position(at);
        return c;
    }
    // Frames until the text is put away (at most 2 s); `lastPlace` gets where it was in the
    // last frame it was out.
    int runOut(AnimationText& text, float dt = 1.0f / 60.0f, Vector3* lastPlace = nullptr) {
        int frames = 0;
        // A text that is never put away makes this return 120, which fails the callers' frame
        // limits instead of hanging the test.
        while (text.sceneObject().activeSelf() && frames < 120) {
            // Read before the step, because after the frame that puts the text away its position
            // no longer belongs to this show.
            if (lastPlace) *lastPlace = text.transform().position();
            step(dt);
            ++frames;
        }
        return frames;
    }
    static void expectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
        EXPECT_NEAR(a.x, b.x, tolerance);
        EXPECT_NEAR(a.y, b.y, tolerance);
        EXPECT_NEAR(a.z, b.z, tolerance);
    }
};

TEST_F(AnimationTextTest, ATextPopsToItsPeakAndSettlesAtItsScale) {
    engine::ObjectTemplate& tpl = textTemplate();
    Character& c = fighterAt(Vector3(2, 0, 0));
    for (bool critical : {false, true}) {
        SCOPED_TRACE(critical);
        AnimationText* text = c.ShowText(&tpl, critical);
        ASSERT_NE(text, nullptr);
        EXPECT_FLOAT_EQ(text->transform().localScale().x, 0) << "starts from nothing";
        float peak = 0;
        for (int i = 0; i < 15; ++i) {  // 0.25 s
            step();
            // The peak lies between frames for an outside observer, so the largest value seen is
            // kept and compared afterwards.
            peak = std::max(peak, text->transform().localScale().x);
        }
        // The peak is a multiple of the template's scale of 1.5: twice for a normal text, 3.0, and
        // three times for a critical one, 4.5.
        EXPECT_NEAR(peak, critical ? 4.5f : 3.0f, 1e-3);
        EXPECT_NEAR(text->transform().localScale().x, 1.5f, 1e-4);
        // Put away before the next round, so the critical text does not overlap the normal one.
        runOut(*text);
    }
}

TEST_F(AnimationTextTest, ATextRisesAndGoesBackToItsPoolWhenItsTimeIsUp) {
    engine::ObjectTemplate& tpl = textTemplate(false, Vector3(0.5f, 0, 0));
    Character& c = fighterAt(Vector3(2, 0, 1));
    AnimationText* text = c.ShowText(&tpl);
    ASSERT_NE(text, nullptr);
    // The fighter's place (2, 0, 1) plus one unit up. The offset is not part of the start; it
    // comes in during the rise.
    expectNear(text->cachePos, Vector3(2, 1, 1));
    ASSERT_TRUE(text->cachePool);
    Vector3 last;
    runOut(*text, 1.0f / 60.0f, &last);
    EXPECT_GE(text->currentTime, AnimationText::Lifetime);
    // One frame earlier the timer was still below Lifetime, so the text went in the first frame
    // that reached it, not later.
    EXPECT_LT(text->currentTime - 1.0f / 60.0f, AnimationText::Lifetime) << "put away in the frame its time is up";
    EXPECT_TRUE(text->despawned);
    EXPECT_FALSE(text->cachePool->isSpawned(text->sceneObject()));
    // The rise ends at the start (2, 1, 1) plus one unit up plus the offset of 0.5 in x. The wide
    // tolerance is there because the last place seen is one frame short of the end.
    expectNear(last, Vector3(2.5f, 2, 1), 0.08f);

    // Reused from the pool: from nothing again, at the new fighter.
    Character& other = fighterAt(Vector3(-3, 0, 0));
    AnimationText* again = other.ShowText(&tpl);
    EXPECT_EQ(again, text);
    EXPECT_TRUE(again->recycle);
    EXPECT_FALSE(again->despawned);
    EXPECT_FLOAT_EQ(again->transform().localScale().x, 0);
    expectNear(again->transform().position(), Vector3(-3, 1, 0));
    step();
    // A movement left over from the first show would pull x back towards 2.5. The tolerance leaves
    // room for the first frame of the new drift along the offset.
    EXPECT_NEAR(again->transform().position().x, -3, 0.05f) << "not from where it last ended";
    // Reuse must also bring back full opacity.
    EXPECT_EQ(again->sceneObject().getComponent<engine::TextMesh>()->alpha(), 1);
}

// Whatever state the shared pool is in when a text is shown, the text comes out of it, sized
// for one at least, under the pool's host when that host is unmoved, at the fighter.
TEST_F(AnimationTextTest, ATextIsShownFromTheSharedPoolInEveryStateItCanBeIn) {
    engine::ObjectTemplate& tpl = textTemplate();
    engine::ObjectTemplate& other = textTemplate(true);
    // Looks the pool up anew at each call, because some cases destroy it and a stored pointer
    // would dangle.
    auto common = [] { return engine::PoolManager::current().find(PoolExtension::CommonPoolName); };
    // Null both when there is no pool and when the pool has no item for this template.
    auto itemOf = [&]() -> engine::PoolItem* { return common() ? common()->findItem(tpl) : nullptr; };
    Character& c = fighterAt(Vector3(3, 0, -1));
    struct Case {
        const char* name;
        std::function<void()> setup;
        int out;  // texts of the template out after the show
        bool underHost;
    };
    const Case cases[] = {
        {"no pool yet", [] {}, 1, true},
        {"the pool holds only another template",
         [&] { PoolExtension::CreatOrExpandPool(&other, PoolExtension::CommonPoolName, 2); }, 1, true},
        {"the item was made empty", [&] { PoolExtension::CreatOrExpandPool(&tpl, PoolExtension::CommonPoolName, 0); },
         1, true},
        {"one text of the template is still out", [&] { ASSERT_NE(c.ShowText(&tpl), nullptr); }, 2, true},
        {"the pool went after a text",
         [&] {
             ASSERT_NE(c.ShowText(&tpl), nullptr);
             engine::Object::destroy(&common()->sceneObject());
             // The pool can still be found until the destruction has gone through, so a frame has
             // to pass before it counts as missing.
             step();
             ASSERT_EQ(common(), nullptr);
         },
         1, true},
        {"the pool's host was moved",
         [&] {
             ASSERT_NE(c.ShowText(&tpl), nullptr);
             common()->transform().position(Vector3(0, 5, 0));
         },
         2, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Each case starts without the shared pool, so nothing left by the case before can change
        // its counts.
        if (engine::SpawnPool* p = common()) {
            engine::Object::destroy(&p->sceneObject());
            step();
        }
        // A failed ASSERT inside setup returns from that lambda alone, so the show below still
        // runs for the case.
        k.setup();
        AnimationText* text = c.ShowText(&tpl);
        ASSERT_NE(text, nullptr);
        ASSERT_NE(common(), nullptr);
        EXPECT_EQ(text->cachePool.get(), common());
        ASSERT_NE(itemOf(), nullptr);
        // Matters for the item made with size 0: showing a text has to make room for it.
        EXPECT_GE(itemOf()->size(), 1);
        // Counts texts left out by setup too: one still out plus this one makes 2, while a
        // destroyed pool took its text along and leaves 1.
        EXPECT_EQ(itemOf()->spawnedCount(), k.out);
        EXPECT_TRUE(common()->isSpawned(text->sceneObject()));
        // Under a host moved to (0, 5, 0) the text gets no parent, so the host's place cannot
        // shift it.
        EXPECT_EQ(text->transform().parent(), k.underHost ? &common()->transform() : nullptr);
        // The same place in all cases: the fighter at (3, 0, -1) plus one unit up, whether or not
        // the text has a parent.
        expectNear(text->transform().position(), Vector3(3, 1, -1));
        EXPECT_FLOAT_EQ(text->transform().localScale().x, 0);
    }
}

// A made text finds its renderers where the scene's own searches find them, whatever the
// template's layout: its own object first, then its children in order, inactive ones too.
TEST_F(AnimationTextTest, ATextKeepsTheRenderersTheSearchesFindInItsTemplate) {
    using Build = std::function<void(engine::SceneObject&)>;
    auto child = [](engine::SceneObject& parent, const char* name, bool active = true) -> engine::SceneObject& {
        engine::SceneObject& c = engine::SceneObject::create(name, active);
        c.transform().setParent(&parent.transform(), false);
        return c;
    };
    const std::pair<const char*, Build> layouts[] = {
        {"all on the root", [](engine::SceneObject& r) {
             r.addComponent<engine::TextMesh>();
             r.addComponent<engine::MeshRenderer>();
             r.addComponent<engine::SpriteRenderer>();
             r.addComponent<AnimationText>();
         }},
        {"renderers after the text, two of each",
         [](engine::SceneObject& r) {
             // The text component comes before the renderers and two of each kind follow, so a
             // lookup that took the last one, or relied on the order of kinds, would differ from
             // the search.
             r.addComponent<AnimationText>();
             r.addComponent<engine::SpriteRenderer>();
             r.addComponent<engine::TextMesh>();
             r.addComponent<engine::TextMesh>();
             r.addComponent<engine::SpriteRenderer>();
         }},
        {"in children, an inactive one first",
         [&](engine::SceneObject& r) {
             r.addComponent<AnimationText>();
             engine::SceneObject& off = child(r, "Off", false);
             off.addComponent<engine::SpriteRenderer>();
             // Sits below an inactive object and ahead of "Label", so skipping inactive branches
             // would find the wrong TextMesh.
             child(off, "Deep").addComponent<engine::TextMesh>();
             child(r, "Label").addComponent<engine::TextMesh>();
             child(r, "Mesh").addComponent<engine::MeshRenderer>();
         }},
        {"none at all", [](engine::SceneObject& r) { r.addComponent<AnimationText>(); }},
    };
    Character& c = fighterAt(Vector3(0, 0, 0));
    int n = 0;
    for (const auto& [name, build] : layouts) {
        SCOPED_TRACE(name);
        engine::SceneObject& root = engine::SceneObject::create(std::string("Layout") + std::to_string(n), false);
        build(root);
        // The number makes each layout a template of its own name, so the pool cannot hand out a
        // text built from an earlier layout.
        auto& tpl = assets().add(engine::ObjectTemplate::capture(root, "LayoutText" + std::to_string(n++)));
        AnimationText* text = c.ShowText(&tpl);
        ASSERT_NE(text, nullptr);
        const engine::SceneObject& made = text->sceneObject();
        // The expected value comes from the scene's own search on the finished object, with
        // inactive children included, so it is null for the layout without renderers and the text
        // must hold null as well.
        EXPECT_EQ(text->text.get(), made.getComponentInChildren<engine::TextMesh>(true));
        EXPECT_EQ(text->sprite.get(), made.getComponentInChildren<engine::SpriteRenderer>(true));
        // Unlike the other two, the mesh renderer is looked for on the text's own object, so the
        // one on the "Mesh" child does not count.
        EXPECT_EQ(text->Mesh(), made.getComponent<engine::MeshRenderer>());
    }
}

TEST_F(AnimationTextTest, TheTimerAndTheTweensCountTheSameClock) {
    Character& c = fighterAt(Vector3::zero());
    engine::Time::timeScale(0);

    AnimationText* paused = c.ShowText(&textTemplate(false));
    // About twice the 31 frames that a whole show takes, so a timer running on real time would
    // have put the text away by now.
    stepFrames(60);
    EXPECT_TRUE(paused->sceneObject().activeSelf()) << "game time: a pause holds it";
    // The scale has not moved either: timer and tweens are both held by the pause.
    EXPECT_FLOAT_EQ(paused->transform().localScale().x, 0);

    AnimationText* real = c.ShowText(&textTemplate(true));
    step();
    step();
    EXPECT_GT(real->transform().localScale().x, 0) << "real time: it pops during a pause";
    // 1 is the opening height above a fighter at the origin, so anything higher shows that the
    // rise runs too.
    EXPECT_GT(real->transform().position().y, 1);
    EXPECT_LE(runOut(*real), 31);
    // Has to come before the paused text is run out; with time still stopped, runOut would go to
    // its limit of 120 frames.
    engine::Time::timeScale(1);
    EXPECT_LE(runOut(*paused), 31);
}

TEST_F(AnimationTextTest, ATextSpawnedOutsideAFightersShowOpensWhereItIs) {
    engine::ObjectTemplate& tpl = textTemplate(false, Vector3(0, 0, 2));
    Character& c = fighterAt(Vector3(1, 0, 0));
    // This text stays out, so the pool must give a different one to the spawn below, and its
    // opening at (1, 1, 0) must not carry over to that one.
    AnimationText* shown = c.ShowText(&tpl);
    ASSERT_NE(shown, nullptr);

    // Spawned straight from the pool under a moved, scaled parent, after a fighter's show:
    // it still plays its own opening, from its world place.
    engine::SceneObject& holder = engine::SceneObject::create("Holder");
    holder.transform().position(Vector3(4, 0, 0));
    // The parent is both moved and scaled, so a rise counted in local units would come out twice
    // as long.
    holder.transform().localScale(Vector3(2, 2, 2));
    engine::SceneObject* spawned =
        PoolExtension::SpawnFromPool(&tpl, PoolExtension::CommonPoolName, 1, &holder.transform());
    ASSERT_NE(spawned, nullptr);
    auto* text = spawned->getComponent<AnimationText>();
    ASSERT_NE(text, nullptr);
    ASSERT_NE(text, shown);
    EXPECT_FLOAT_EQ(text->transform().localScale().x, 0) << "starts from nothing";
    // It opens at the world origin: neither at the holder's (4, 0, 0) nor at the place of the
    // fighter who showed a text before.
    expectNear(text->cachePos, Vector3::zero());
    Vector3 last;
    runOut(*text, 1.0f / 60.0f, &last);
    // 1 unit up plus the offset in the world, whatever the parent's scale; the last frame
    // seen is one before the rise ends, so only its direction is exact.
    expectNear(last, Vector3(0, last.y, 2 * last.y), 1e-3f);
    // Height equals progress here, as the rise is one unit: at y 0.95 the offset of 2 has brought
    // z to 1.9. This check makes sure the text was near the end of its way and did not merely move
    // in the right direction.
    EXPECT_NEAR(last.y, 1, 0.08f);
}

}  // namespace
}  // namespace fighter_test

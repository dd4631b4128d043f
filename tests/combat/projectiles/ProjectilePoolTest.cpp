// The pooled body search starts past the bodies it has seen in flight: whatever happens to the
// bodies between asks, it must hand out the body a search from the front would.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "combat/nodes/RPGUltis.h"
#include "combat/projectiles/Projectile.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "support/WorldTest.h"

namespace {

using RPG::Scripts::Core::RPGUltis;

// A body of another kind listed under the same key: never handed out for projectiles, and it
// does not report when it is turned off.
class OtherBody : public CombatNode {
public:
    int LastTimeDespawn = -10;
};

class ProjectilePoolTest : public testing_support::WorldTest {};

// The plain search: the first body that is off, is a projectile and was put away two frames ago.
Projectile* firstFree(const RPGUltis::ProjectilePool& pool) {
    for (const auto& body : pool.bodies) {
        CombatNode* node = body.get();
        if (!RPGUltis::Waiting(node)) continue;
        auto* p = dynamic_cast<Projectile*>(node);
        if (p && engine::Time::frameCount() > p->LastTimeDespawn + 1) return p;
    }
    return nullptr;
}

TEST_F(ProjectilePoolTest, TheBodyHandedOutIsTheFirstFreeWhateverTurnedBodiesOff) {
    RPGUltis::ClearPool();
    engine::SceneObject& key = engine::SceneObject::create("Arrow");
    engine::SceneObject& off = engine::SceneObject::create("Shelf");
    off.setActive(false);
    const auto poolOf = [&]() -> const RPGUltis::ProjectilePool& {
        return RPGUltis::poolProjectile[engine::Ref<const engine::Object>(&key)];
    };

    uint32_t seed = 12345;
    const auto next = [&](uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    int asks = 0, reused = 0;
    const auto ask = [&](const std::string& after) {
        const RPGUltis::ProjectilePool& pool = poolOf();
        Projectile* expected = firstFree(pool);
        const size_t before = pool.size();
        Projectile* got = RPGUltis::GenerateProjectile<Projectile>(&key, false);
        ++asks;
        if (expected) {
            ++reused;
            EXPECT_EQ(got, expected) << "ask " << asks << " after " << after;
            EXPECT_EQ(pool.size(), before);
        } else {
            EXPECT_EQ(pool.size(), before + 1) << "ask " << asks << " after " << after;
        }
        // As the ability does: the body is set up while off, then flies.
        if (next(4) != 0) got->sceneObject().setActive(true);
    };
    // First each way on its own, in a pool whose bodies are all in flight, so the search has
    // passed them before the change: the turned-off body must be the one handed out.
    struct Way {
        const char* what;
        std::function<void(Projectile&)> change;
    };
    const Way ways1[] = {
        {"put away", [](Projectile& p) { p.RequestDespawn(); }},
        {"turned off", [](Projectile& p) { p.sceneObject().setActive(false); }},
        {"turned off while disabled",
         [](Projectile& p) {
             p.enabled(false);
             p.sceneObject().setActive(false);
         }},
        {"disabled, then passed over, then turned off", [](Projectile& p) { p.enabled(false); }},
        {"moved under an off parent, passed over, then turned off",
         [&](Projectile& p) { p.transform().setParent(&off.transform()); }},
        {"disabled and enabled again, passed over, then turned off",
         [](Projectile& p) {
             p.enabled(false);
             p.enabled(true);
         }},
    };
    for (const Way& w : ways1) {
        RPGUltis::ClearPool();
        std::vector<Projectile*> flying;
        for (int i = 0; i < 4; ++i) {
            flying.push_back(RPGUltis::GenerateProjectile<Projectile>(&key, false));
            flying.back()->sceneObject().setActive(true);
        }
        const RPGUltis::ProjectilePool& fresh = RPGUltis::poolProjectile[engine::Ref<const engine::Object>(&key)];
        w.change(*flying[1]);
        if (flying[1]->sceneObject().activeSelf()) {
            // Still on: an ask passes over it first.
            Projectile* made = RPGUltis::GenerateProjectile<Projectile>(&key, false);
            EXPECT_EQ(fresh.size(), 5u) << w.what;
            made->sceneObject().setActive(true);
            flying[1]->sceneObject().setActive(false);
        }
        step();
        step();
        EXPECT_EQ(firstFree(fresh), flying[1]) << w.what;
        EXPECT_EQ(RPGUltis::GenerateProjectile<Projectile>(&key, false), flying[1]) << w.what;
    }
    // A destroyed body is passed for good; the next one turned off is found behind it.
    {
        RPGUltis::ClearPool();
        std::vector<Projectile*> flying;
        for (int i = 0; i < 3; ++i) {
            flying.push_back(RPGUltis::GenerateProjectile<Projectile>(&key, false));
            flying.back()->sceneObject().setActive(true);
        }
        engine::Object::destroy(&flying[0]->sceneObject());
        step();
        flying[2]->sceneObject().setActive(false);
        step();
        step();
        EXPECT_EQ(RPGUltis::GenerateProjectile<Projectile>(&key, false), flying[2]);
    }

    // Then all ways mixed, with asks between them, against the plain search.
    RPGUltis::ClearPool();
    for (int i = 0; i < 12; ++i) ask("start");
    RPGUltis::GenerateProjectile<OtherBody>(&key, true);
    for (int i = 0; i < 4; ++i) ask("start");

    const char* const ways[] = {"put away",          "turned off",          "disabled",         "enabled",
                                "turned on",         "destroyed",           "moved under an off parent",
                                "moved back to the top", "its projectile destroyed", "a frame",
                                "a new one asked for"};
    std::string last = "start";
    for (int round = 0; round < 600; ++round) {
        const uint32_t way = next(12);
        if (way == 11) {
            ask(last);
            continue;
        }
        last = ways[way];
        if (way == 9) {
            step();
            continue;
        }
        if (way == 10) {
            RPGUltis::GenerateProjectile<Projectile>(&key, true);
            continue;
        }
        const RPGUltis::ProjectilePool& pool = poolOf();
        CombatNode* node = pool.bodies[next(static_cast<uint32_t>(pool.size()))].get();
        if (!node) continue;
        engine::SceneObject& o = node->sceneObject();
        auto* p = dynamic_cast<Projectile*>(node);
        switch (way) {
            case 0:
                if (p) p->RequestDespawn();
                break;
            case 1: o.setActive(false); break;
            case 2: node->enabled(false); break;
            case 3: node->enabled(true); break;
            case 4: o.setActive(true); break;
            case 5: engine::Object::destroy(&o); break;
            case 6: o.transform().setParent(&off.transform()); break;
            case 7: o.transform().setParent(nullptr); break;
            case 8: engine::Object::destroy(node); break;
        }
        // Asks often come right after a change, before the frame ends.
        if (next(2) == 0) ask(last);
    }
    EXPECT_GT(reused, 40) << "the run handed out pooled bodies";
    EXPECT_GT(asks, 150);
}

}  // namespace

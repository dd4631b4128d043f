#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriggerHandler.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {

std::vector<std::string> journal;

class Probe : public Component, public TriggerHandler {
public:
    std::function<void(Collider&)> onEnter;
    void onTriggerEnter(Collider& o) override {
        note("enter", o);
        if (onEnter) onEnter(o);
    }
    void onTriggerStay(Collider& o) override { note("stay", o); }
    void onTriggerExit(Collider& o) override { note("exit", o); }

private:
    void note(const char* what, Collider& o) { journal.push_back(sceneObject().name() + ":" + what + ":" + o.sceneObject().name()); }
};

class ContactTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        journal.clear();
    }
    // One frame of exactly one fixed step.
    std::vector<std::string> fixedStep(int steps = 1) {
        step(0.02f * float(steps));
        auto out = journal;
        journal.clear();
        return out;
    }
    SceneObject& sphere(const std::string& name, Vector3 at, bool trigger, float radius = 0.5f) {
        SceneObject& o = SceneObject::create(name);
        o.transform().position(at);
        auto& c = o.addComponent<SphereCollider>();
        c.radius = radius;
        c.isTrigger = trigger;
        o.addComponent<Probe>();
        return o;
    }
};

using V = std::vector<std::string>;

TEST_F(ContactTest, EnterOnceStayPerFixedStepExitWhenApart) {
    SceneObject& bullet = sphere("bullet", {-3, 0, 0}, true);
    bullet.addComponent<PhysicsBody>().isKinematic = true;
    SceneObject& target = SceneObject::create("target");
    target.addComponent<BoxCollider>();
    target.addComponent<Probe>();

    struct Row {
        float x;
        int steps;
        V expected;
    };
    const std::vector<Row> rows = {
        {-3.0f, 1, {}},
        {-0.9f, 1, {"bullet:enter:target", "target:enter:bullet"}},
        {-0.5f, 1, {"bullet:stay:target", "target:stay:bullet"}},
        {0.0f, 2, {"bullet:stay:target", "target:stay:bullet", "bullet:stay:target", "target:stay:bullet"}},
        {0.0f, 0, {}},  // a frame without a fixed step delivers nothing
        {1.0f, 1, {"bullet:stay:target", "target:stay:bullet"}},  // surfaces touch: still in contact
        {1.01f, 1, {"bullet:exit:target", "target:exit:bullet"}},
        {3.0f, 1, {}},
        {0.0f, 1, {"bullet:enter:target", "target:enter:bullet"}},  // a new contact begins again
    };
    for (const Row& r : rows) {
        bullet.transform().position({r.x, 0, 0});
        EXPECT_EQ(r.steps == 0 ? (step(0.001f), journal) : fixedStep(r.steps), r.expected) << "at x " << r.x;
        journal.clear();
    }
}

TEST_F(ContactTest, OnlyPairsWithATriggerOnDifferentObjectsAndCollidingLayersMakeContacts) {
    sphere("solidA", {0, 0, 0}, false);
    sphere("solidB", {0.2f, 0, 0}, false);  // no trigger: nothing
    SceneObject& twin = sphere("twin", {5, 0, 0}, true);
    twin.addComponent<SphereCollider>();      // same object: nothing
    SceneObject& ghost = sphere("ghost", {10, 0, 0}, true);
    SceneObject& wall = sphere("wall", {10, 0, 0}, false);
    ghost.layer(Layers::nameToLayer("Projectile"));
    wall.layer(Layers::nameToLayer("Enemy"));
    Physics::ignoreLayerCollision(Layers::nameToLayer("Projectile"), Layers::nameToLayer("Enemy"));
    EXPECT_EQ(fixedStep(), V{});

    Physics::ignoreLayerCollision(Layers::nameToLayer("Enemy"), Layers::nameToLayer("Projectile"), false);
    EXPECT_EQ(fixedStep(), (V{"ghost:enter:wall", "wall:enter:ghost"}));
}

TEST_F(ContactTest, DisabledColliderMakesNoContactAndALeavingSideIsDroppedSilently) {
    SceneObject& a = sphere("a", {0, 0, 0}, true);
    SceneObject& b = sphere("b", {0.5f, 0, 0}, false);
    a.getComponent<SphereCollider>()->enabled(false);
    EXPECT_EQ(fixedStep(), V{});

    a.getComponent<SphereCollider>()->enabled(true);
    EXPECT_EQ(fixedStep(), (V{"a:enter:b", "b:enter:a"}));

    // Disabling a collider: its own side hears nothing, the other side an exit.
    b.getComponent<SphereCollider>()->enabled(false);
    EXPECT_EQ(fixedStep(), (V{"a:exit:b"}));
    b.getComponent<SphereCollider>()->enabled(true);
    EXPECT_EQ(fixedStep(), (V{"a:enter:b", "b:enter:a"}));

    // Deactivating an object: the same.
    a.setActive(false);
    EXPECT_EQ(fixedStep(), (V{"b:exit:a"}));
    a.setActive(true);
    EXPECT_EQ(fixedStep(), (V{"a:enter:b", "b:enter:a"}));

    // Disabled and enabled again between two steps: the old contact ends, a new one begins.
    b.setActive(false);
    b.setActive(true);
    EXPECT_EQ(fixedStep(), (V{"a:exit:b", "a:enter:b", "b:enter:a"}));

    // Destroying: the contact disappears without any exit.
    Object::destroy(&b);
    EXPECT_EQ(fixedStep(), (V{"a:stay:b", "b:stay:a"}));  // destruction is deferred to the frame's end
    EXPECT_EQ(fixedStep(), V{});
    EXPECT_EQ(Physics::instance().contactCount(), 0u);
}

TEST_F(ContactTest, DeliveryOrderIsByCreationAndEachCallbackSeesTheStateLeftByTheLast) {
    SceneObject& hub = sphere("hub", {0, 0, 0}, true, 5.0f);
    SceneObject& x = sphere("x", {1, 0, 0}, false);
    SceneObject& y = sphere("y", {-1, 0, 0}, false);
    // hub's handler deactivates y on its first enter: y's own handler is then not called.
    hub.getComponent<Probe>()->onEnter = [&](Collider& o) {
        if (&o.sceneObject() == &x) y.setActive(false);
    };
    EXPECT_EQ(fixedStep(), (V{"hub:enter:x", "x:enter:hub", "hub:enter:y"}));
    EXPECT_EQ(fixedStep(), (V{"hub:exit:y", "hub:stay:x", "x:stay:hub"}));  // y left: only hub hears of it
}

TEST_F(ContactTest, AThrowingHandlerIsLoggedAndTheStepGoesOn) {
    SceneObject& a = sphere("a", {0, 0, 0}, true);
    sphere("b", {0.1f, 0, 0}, false);
    a.getComponent<Probe>()->onEnter = [](Collider&) { throw std::runtime_error("boom"); };
    EXPECT_EQ(fixedStep(), (V{"a:enter:b", "b:enter:a"}));
    EXPECT_TRUE(log().containsSubstring("boom"));
}

// Counts enters per pair, to compare against a test of every pair.
class PairCounter : public Component, public TriggerHandler {
public:
    std::set<std::pair<uint64_t, uint64_t>>* pairs = nullptr;
    void onTriggerEnter(Collider& o) override {
        const uint64_t a = getComponent<Collider>()->creationOrder(), b = o.creationOrder();
        pairs->insert({std::min(a, b), std::max(a, b)});
    }
};

TEST_F(ContactTest, BroadPhaseFindsExactlyThePairsEveryPairTestFinds) {
    uint32_t seed = 99;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1 << 24);
    };
    std::set<std::pair<uint64_t, uint64_t>> found;
    std::vector<Collider*> all;
    for (int i = 0; i < 400; ++i) {
        SceneObject& o = SceneObject::create("c" + std::to_string(i));
        o.transform().position({next() * 20 - 10, next() * 2, next() * 40});
        o.transform().rotation(Quaternion::euler(0, next() * 360, 0));
        Collider* c = nullptr;
        switch (i % 4) {
            case 0: c = &o.addComponent<SphereCollider>(); static_cast<SphereCollider*>(c)->radius = 0.2f + next(); break;
            case 1: c = &o.addComponent<BoxCollider>(); static_cast<BoxCollider*>(c)->size = {0.3f + next() * (i % 40 == 1 ? 30 : 2), 1, 0.5f}; break;
            case 2: {
                auto& cap = o.addComponent<CapsuleCollider>();
                cap.height = 1 + next() * 4;
                cap.direction = 0;
                c = &cap;
                break;
            }
            default: c = &o.addComponent<SphereCollider>(); break;
        }
        c->isTrigger = i % 3 != 0;
        // Layers that ignore themselves, one pair of layers that ignore each other, others.
        const char* layers[] = {"Enemy", "Projectile", "Player", "Default", "Default"};
        o.layer(Layers::nameToLayer(layers[i % 5]));
        o.addComponent<PairCounter>().pairs = &found;
        all.push_back(c);
    }
    Physics::ignoreLayerCollision(Layers::nameToLayer("Enemy"), Layers::nameToLayer("Enemy"));
    Physics::ignoreLayerCollision(Layers::nameToLayer("Projectile"), Layers::nameToLayer("Projectile"));
    Physics::ignoreLayerCollision(Layers::nameToLayer("Player"), Layers::nameToLayer("Projectile"));
    step(0.02f);
    std::set<std::pair<uint64_t, uint64_t>> expected;
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) {
            Collider* a = all[i];
            Collider* b = all[j];
            if (!a->isTrigger && !b->isTrigger) continue;
            if (Physics::getIgnoreLayerCollision(a->sceneObject().layer(), b->sceneObject().layer())) continue;
            if (!WorldShape::overlap(a->worldShape(), b->worldShape())) continue;
            expected.insert({std::min(a->creationOrder(), b->creationOrder()), std::max(a->creationOrder(), b->creationOrder())});
        }
    EXPECT_GT(expected.size(), 100u);
    EXPECT_EQ(found, expected);
    EXPECT_EQ(Physics::instance().contactCount(), expected.size());
}


// Contacts carried over many steps against a test of every pair at each step: the search keeps
// its order between steps, so moves, crossings, ties, a change of the main axis and colliders
// that come and go must all leave the events exactly as every-pair tracking would give them.
TEST_F(ContactTest, EventsOverManyStepsMatchEveryPairTracking) {
    struct Layout {
        const char* name;
        int count;
        Vector3 extent;        // where they start
        Vector3 drift;         // largest move per step and axis
        int jumpEvery;         // every n-th collider jumps anywhere (0: none)
        bool churn;            // disable, enable, destroy and create between steps
        bool turnAxis;         // the spread moves from x to z to y over the steps
        bool spheresOnly = false;
        float snap = 0;  // positions rounded to this grid: equal minimums form and part
        int triggerEvery = 0;  // only every n-th made is a trigger (0: three in four)
        bool relabel = false;  // layers and trigger flags change between steps
        Vector3 origin = Vector3::zero();  // where the starting box sits
    };
    const std::vector<Layout> layouts = {
        {"spread on z, slow drift", 300, {20, 1, 40}, {0.05f, 0, 0.3f}, 0, false, false},
        {"spread on x, crossing fast", 200, {30, 1, 4}, {3, 0.1f, 0.2f}, 0, false, false},
        {"jumps", 200, {10, 2, 20}, {0.1f, 0.1f, 0.1f}, 7, false, false},
        {"a crowd on one spot", 60, {0, 0, 0}, {0, 0, 0}, 0, false, false},
        {"colliders come and go", 250, {15, 1, 30}, {0.2f, 0, 0.3f}, 11, true, false},
        {"main axis turns", 200, {1, 1, 1}, {0.02f, 0.02f, 0.02f}, 0, true, true},
        // Few enough to be tested pair by pair, then (with the newcomers) swept.
        {"a few close together, coming and going", 30, {4, 1, 4}, {0.3f, 0.1f, 0.3f}, 5, true, false},
        {"a few on one spot", 20, {0, 0, 0}, {0, 0, 0}, 0, false, false},
        // Spheres alone: their own pair test, and an order kept from step to step.
        {"a few spheres, drifting, coming and going", 40, {6, 1, 6}, {0.3f, 0.1f, 0.3f}, 5, true, false, true},
        {"a few spheres crossing fast", 30, {20, 1, 3}, {3, 0.1f, 0.2f}, 0, false, false, true},
        {"a few spheres, main axis turns", 24, {1, 1, 1}, {0.02f, 0.02f, 0.02f}, 0, false, true, true},
        // Pair by pair, the bounds are tested four at a time: counts that leave a part block,
        // the most that are tested that way, and bounds that only touch.
        {"five", 5, {1, 1, 1}, {0.3f, 0.1f, 0.3f}, 0, false, false},
        {"as many as are tested pair by pair", 48, {3, 1, 3}, {0.2f, 0.1f, 0.2f}, 0, false, false},
        {"a few spheres on a grid, touching", 40, {6, 1, 6}, {1, 0, 1}, 0, false, false, true, 1.0f},
        {"spheres on a grid, ties forming and parting", 150, {8, 1, 16}, {1, 0, 1}, 0, false, false, true, 1.0f},
        // Many solids and few triggers: each trigger is tested against all; when the one trigger
        // is switched off there is none, and every contact ends.
        {"many solids, few triggers", 240, {10, 1, 10}, {0.3f, 0, 0.3f}, 9, true, false, false, 0, 20},
        {"many solids, one trigger", 200, {6, 1, 6}, {0.3f, 0, 0.3f}, 0, true, false, false, 0, 1000},
        // Layers and trigger flags that change while contacts last, among a few and among many.
        {"a few spheres changing layers and flags", 24, {3, 1, 3}, {0.2f, 0.1f, 0.2f}, 0, false, false, true, 0, 0, true},
        {"a few of every shape changing layers and flags", 40, {4, 1, 4}, {0.2f, 0.1f, 0.2f}, 7, true, false, false, 0, 0, true},
        {"many changing layers and flags", 200, {10, 1, 10}, {0.2f, 0, 0.2f}, 0, false, false, false, 0, 0, true},
        // Sort keys that differ in every bit (minimums either side of zero, far apart) and keys
        // that differ only in their low bits (a crowd far from the origin).
        {"a long file across the origin", 400, {200, 1, 2}, {0.3f, 0, 0.1f}, 13, true, false, false, 0, 0, false, {-100, 0, 0}},
        {"a deep crowd far out", 500, {6, 1, 60}, {0.1f, 0, 0.3f}, 0, false, false, false, 0, 0, false, {0, 0, 1040}},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        resetWorld();
        journal.clear();
        const int enemy = Layers::nameToLayer("Enemy"), projectile = Layers::nameToLayer("Projectile");
        Physics::ignoreLayerCollision(enemy, enemy);
        uint32_t seed = 7;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return float(seed >> 8) / float(1 << 24);
        };
        std::vector<Collider*> all;  // not destroyed, in creation order
        int made = 0;
        auto make = [&](Vector3 at) {
            SceneObject& o = SceneObject::create("c" + std::to_string(made));
            o.transform().position(at);
            Collider* c = nullptr;
            if (!layout.spheresOnly && made % 3 == 1) {
                auto& box = o.addComponent<BoxCollider>();
                box.size = {0.4f + next(), 0.5f, 0.4f + next()};
                c = &box;
            } else {
                auto& sphere = o.addComponent<SphereCollider>();
                sphere.radius = layout.count <= 60 || layout.snap > 0 ? 0.5f : 0.2f + 0.5f * next();
                c = &sphere;
            }
            c->isTrigger = layout.triggerEvery ? made % layout.triggerEvery == 0 : made % 4 != 0;
            o.layer(made % 2 ? enemy : (made % 5 ? projectile : 0));
            o.addComponent<Probe>();
            ++made;
            all.push_back(c);
        };
        auto anywhere = [&](Vector3 extent) {
            return layout.origin + Vector3(next() * extent.x, next() * extent.y, next() * extent.z);
        };
        for (int i = 0; i < layout.count; ++i) make(anywhere(layout.extent));

        struct Held {
            Collider *a, *b;
            uint32_t partA, partB;
        };
        std::map<std::pair<uint64_t, uint64_t>, Held> held;
        std::set<const Collider*> dying;  // destroyed at the end of the coming frame
        size_t delivered = 0;
        const Vector3 turns[] = {{30, 1, 1}, {1, 1, 30}, {1, 30, 1}};
        for (int stepIndex = 0; stepIndex < 12; ++stepIndex) {
            SCOPED_TRACE("step " + std::to_string(stepIndex));
            for (size_t i = 0; i < all.size(); ++i) {
                Transform& t = all[i]->transform();
                Vector3 at = t.position();
                if (layout.turnAxis && stepIndex % 4 == 0) {
                    at = anywhere(turns[(stepIndex / 4) % 3]);
                } else if (layout.jumpEvery && (i + size_t(stepIndex)) % size_t(layout.jumpEvery) == 0) {
                    at = anywhere(layout.extent);
                } else {
                    const Vector3 d = layout.drift;
                    at += Vector3((next() * 2 - 1) * d.x, (next() * 2 - 1) * d.y, (next() * 2 - 1) * d.z);
                }
                if (layout.snap > 0) at = Vector3(std::round(at.x / layout.snap), at.y, std::round(at.z / layout.snap)) * layout.snap;
                t.position(at);
            }
            if (layout.churn && stepIndex > 0) {
                for (size_t i = size_t(stepIndex) % 5; i < all.size(); i += 9) all[i]->enabled(!all[i]->enabled());
                for (size_t i = size_t(stepIndex) % 3; i < all.size(); i += 23) {
                    all[i]->sceneObject().setActive(false);  // off and on again: a new participation
                    all[i]->sceneObject().setActive(true);
                }
                for (size_t i = size_t(stepIndex) % 7; i < all.size(); i += 31)
                    if (dying.insert(all[i]).second) Object::destroy(&all[i]->sceneObject());
                for (int k = 0; k < 6; ++k) make(anywhere(layout.extent + Vector3(1, 1, 1)));
            }
            if (layout.relabel && stepIndex > 0) {
                for (size_t i = size_t(stepIndex) % 4; i < all.size(); i += 5) {
                    SceneObject& o = all[i]->sceneObject();
                    o.layer(o.layer() == enemy ? projectile : o.layer() == projectile ? 0 : enemy);
                }
                for (size_t i = size_t(stepIndex) % 3; i < all.size(); i += 7) all[i]->isTrigger = !all[i]->isTrigger;
            }

            // What every-pair tracking delivers at this step.
            std::map<std::pair<uint64_t, uint64_t>, Held> now;
            for (size_t i = 0; i < all.size(); ++i)
                for (size_t j = i + 1; j < all.size(); ++j) {
                    Collider* a = all[i];
                    Collider* b = all[j];
                    if (!a->takesPart() || !b->takesPart() || (!a->isTrigger && !b->isTrigger)) continue;
                    if (Physics::getIgnoreLayerCollision(a->sceneObject().layer(), b->sceneObject().layer())) continue;
                    if (!WorldShape::overlap(a->worldShape(), b->worldShape())) continue;
                    now[{a->creationOrder(), b->creationOrder()}] = {a, b, a->participation(), b->participation()};
                }
            V exits, enters, stays;
            auto tell = [](V& out, const char* kind, Collider* a, Collider* b, bool toA, bool toB) {
                if (toA) out.push_back(a->sceneObject().name() + ":" + kind + ":" + b->sceneObject().name());
                if (toB) out.push_back(b->sceneObject().name() + ":" + kind + ":" + a->sceneObject().name());
            };
            std::set<uint64_t> there;  // by creation order: a destroyed collider's memory may be reused
            for (Collider* c : all) there.insert(c->creationOrder());
            for (auto& [key, h] : held) {
                auto it = now.find(key);
                if (it != now.end() && it->second.partA == h.partA && it->second.partB == h.partB) continue;
                if (!there.count(key.first) || !there.count(key.second)) continue;  // destroyed: no exit at all
                auto stayed = [](Collider* c, uint32_t part) { return c->takesPart() && c->participation() == part; };
                tell(exits, "exit", h.a, h.b, stayed(h.a, h.partA), stayed(h.b, h.partB));
            }
            for (auto& [key, h] : now) {
                auto it = held.find(key);
                const bool same = it != held.end() && it->second.partA == h.partA && it->second.partB == h.partB;
                tell(same ? stays : enters, same ? "stay" : "enter", h.a, h.b, true, true);
            }
            V expected = exits;
            expected.insert(expected.end(), enters.begin(), enters.end());
            expected.insert(expected.end(), stays.begin(), stays.end());

            EXPECT_EQ(fixedStep(), expected);
            delivered += expected.size();
            EXPECT_EQ(Physics::instance().contactCount(), now.size());
            held = now;
            std::erase_if(all, [&](Collider* c) { return dying.count(c) > 0; });
            dying.clear();
            if (::testing::Test::HasFailure()) break;
        }
        EXPECT_GT(delivered, 0u);
        if (layout.count > 60 && !layout.triggerEvery) {
            EXPECT_GT(held.size(), 20u);
        }
    }
}

}  // namespace

// A sphere's world centre is its transform's point for the local centre, bit for bit, whether
// the centre is the origin or not (and -0 is not the origin), under a turned, scaled, moved parent.
TEST_F(ContactTest, SphereCentreIsTheTransformedPointAtEveryLocalCentre) {
    SceneObject& parent = SceneObject::create("parent");
    parent.transform().position({1.25f, -3.5f, 7.75f});
    parent.transform().rotation(Quaternion::euler(10, 33, -71));
    parent.transform().localScale({1.5f, -0.25f, 3});
    SceneObject& o = SceneObject::create("o");
    o.transform().setParent(&parent.transform(), false);
    o.transform().localPosition({0.3f, 0.6f, -0.9f});
    auto& sphere = o.addComponent<SphereCollider>();
    for (const Vector3& local : {Vector3(0, 0, 0), Vector3(-0.0f, 0, 0), Vector3(0, 0, -0.0f), Vector3(0.5f, -2, 1)}) {
        sphere.center = local;
        const Vector3 expected = o.transform().transformPoint(local);
        const WorldShape shape = sphere.worldShape();
        EXPECT_EQ(std::memcmp(&shape.center, &expected, sizeof(Vector3)), 0) << local.x << " " << local.y << " " << local.z;
        EXPECT_EQ(shape.radius, 0.5f * 3);
    }
}

// A top-level sphere at the origin reads its place without the matrix: over a run of moves,
// turns, odd scales and a stay under a parent, its shape must match the transform's own
// position and lossy scale bit for bit, read while the matrix is still stale, and its
// contacts must follow.
TEST_F(ContactTest, TopLevelSphereFollowsEveryChangeOfItsTransform) {
    SceneObject& parent = SceneObject::create("parent");
    parent.transform().position({4, 0, 0});
    parent.transform().rotation(Quaternion::euler(0, 180, 0));
    parent.transform().localScale({2, -1, 0.5f});
    sphere("zone", {0, 0, 0}, true, 1);
    SceneObject& o = sphere("o", {10, 0, 0}, false);
    Transform& t = o.transform();
    SphereCollider& collider = *o.getComponent<SphereCollider>();
    struct Change {
        const char* what;
        std::function<void()> apply;
        bool touching;
    };
    const std::vector<Change> changes = {
        {"moved in", [&] { t.position({0.75f, 0.5f, -0.25f}); }, true},
        {"turned", [&] { t.rotation(Quaternion::euler(45, -20, 170)); }, true},
        {"scaled, -0 in x", [&] { t.localScale({-0.0f, -3, 0.5f}); }, true},
        {"moved to -0", [&] { t.position({-0.0f, 2, -0.0f}); }, true},
        {"shrunk", [&] { t.localScale({1, 1, 1}); }, false},
        {"huge scale", [&] { t.localScale({2e30f, 1, 1}); }, true},
        {"back to one", [&] { t.localScale({1, 1, 1}); }, false},
        {"parented", [&] { t.setParent(&parent.transform(), false); t.localPosition({2, 0, 0}); }, true},
        {"top level again, place kept", [&] { t.setParent(nullptr, true); }, true},
        {"moved out", [&] { t.position({3, 0, 0}); }, false},
    };
    bool was = false;
    for (const Change& c : changes) {
        c.apply();
        const WorldShape shape = collider.worldShape();  // before anything refreshes the matrix
        const Vector3 expected = t.position();
        const Vector3 s = t.lossyScale();
        EXPECT_EQ(std::memcmp(&shape.center, &expected, sizeof(Vector3)), 0) << c.what;
        EXPECT_EQ(shape.radius, 0.5f * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)})) << c.what;
        const V events = fixedStep();
        V want;
        if (c.touching) want = {was ? "zone:stay:o" : "zone:enter:o", was ? "o:stay:zone" : "o:enter:zone"};
        else if (was) want = {"zone:exit:o", "o:exit:zone"};
        EXPECT_EQ(events, want) << c.what;
        was = c.touching;
    }
}

// Stays go only to handlers that want them, asked at the moment of each call: an earlier
// handler's stay can switch a later one on or off within the same step. Enters and exits
// reach a handler that wants no stays as before.
class ChoosyProbe : public Component, public TriggerHandler {
public:
    std::string tag;
    bool wants = false;
    std::function<void()> onStay;
    void onTriggerEnter(Collider&) override { journal.push_back(tag + ":enter"); }
    void onTriggerStay(Collider&) override {
        journal.push_back(tag + ":stay");
        if (onStay) onStay();
    }
    void onTriggerExit(Collider&) override { journal.push_back(tag + ":exit"); }
    bool wantsStays() const override { return wants; }
};

TEST_F(ContactTest, StaysReachOnlyHandlersThatWantThemAtTheirCall) {
    SceneObject& a = SceneObject::create("a");
    a.addComponent<SphereCollider>().isTrigger = true;
    auto& first = a.addComponent<ChoosyProbe>();
    auto& second = a.addComponent<ChoosyProbe>();
    first.tag = "first";
    second.tag = "second";
    SceneObject& b = SceneObject::create("b");
    b.transform().position({0.5f, 0, 0});
    b.addComponent<SphereCollider>();
    auto& far = b.addComponent<ChoosyProbe>();
    far.tag = "far";

    EXPECT_EQ(fixedStep(), (V{"first:enter", "second:enter", "far:enter"}));
    EXPECT_EQ(fixedStep(), V{});  // nobody wants stays
    far.wants = true;
    EXPECT_EQ(fixedStep(), V{"far:stay"});
    first.wants = true;
    first.onStay = [&] { second.wants = !second.wants; };  // switches the next handler
    EXPECT_EQ(fixedStep(), (V{"first:stay", "second:stay", "far:stay"}));
    EXPECT_EQ(fixedStep(), (V{"first:stay", "far:stay"}));
    first.wants = false;
    far.wants = false;
    b.transform().position({5, 0, 0});
    EXPECT_EQ(fixedStep(), (V{"first:exit", "second:exit", "far:exit"}));
}

// A receiver that declined a stay is asked again at its next stay of the step once any call was
// made in between, since the call may have changed its answer; without one it stays declined.
TEST_F(ContactTest, ADeclinedStayIsAskedAgainAfterAnyCall) {
    auto make = [](const char* name, Vector3 at, bool trigger) -> ChoosyProbe& {
        SceneObject& o = SceneObject::create(name);
        o.transform().position(at);
        o.addComponent<SphereCollider>().isTrigger = trigger;
        auto& probe = o.addComponent<ChoosyProbe>();
        probe.tag = name;
        return probe;
    };
    ChoosyProbe& r = make("r", {0, 0, 0}, true);
    ChoosyProbe& x = make("x", {0.5f, 0, 0}, false);
    ChoosyProbe& y = make("y", {-0.5f, 0, 0}, false);
    EXPECT_EQ(fixedStep(), (V{"r:enter", "x:enter", "r:enter", "y:enter"}));
    EXPECT_EQ(fixedStep(), V{});
    // r declines at (r, x); x's stay then changes r's mind before (r, y).
    x.wants = true;
    x.onStay = [&] { r.wants = true; };
    EXPECT_EQ(fixedStep(), (V{"x:stay", "r:stay"}));
    // A call to r itself changes it back: at (r, y) it is asked again and declines.
    x.onStay = nullptr;
    r.onStay = [&] { r.wants = false; };
    y.wants = true;
    EXPECT_EQ(fixedStep(), (V{"r:stay", "x:stay", "y:stay"}));
    EXPECT_EQ(fixedStep(), (V{"x:stay", "y:stay"}));
}

/*
 * Tests the physics queries at two levels: WorldShape values compared directly, and Physics calls
 * that search colliders attached to scene objects. The direct tests need no scene, while the
 * others create objects through SceneObject, place them by their transforms, and then probe with
 * small spheres or rays. Queries see whatever is active in the world, so tests that run several
 * cases or scenes have to deactivate objects or reset the world between them. Expected values sit
 * close to the geometric limits, so small errors in size, rotation or scale change an answer. The
 * layer names and masks used for filtering are checked last.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {

// Adds nothing to its base; it gives these tests their suite name, and gtest builds a new instance
// for each one.
class QueryTest : public testing_support::WorldTest {};

// Turns query results into names that can be compared, keeping order and duplicates, so an object
// hit through two colliders is listed twice. Every pointer must be non-null because it is
// dereferenced.
std::vector<std::string> names(const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (Collider* c : cs) out.push_back(c->sceneObject().name());
    return out;
}

TEST_F(QueryTest, ShapesOverlapExactlyIncludingRotationAndScale) {
    const Vector3 unitAxes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    const Quaternion turn = Quaternion::euler(0, 45, 0);
    // A box takes its orientation as three unit axes, so the turned box is made by rotating each
    // world axis 45 degrees about Y. With half extents of 0.5, its corner reaches 0.5 * sqrt(2),
    // about 0.707, along X.
    const Vector3 turnedAxes[3] = {turn * Vector3::right(), turn * Vector3::up(), turn * Vector3::forward()};
    const WorldShape unitBox = WorldShape::box({0, 0, 0}, unitAxes, {0.5f, 0.5f, 0.5f});
    const WorldShape diamond = WorldShape::box({0, 0, 0}, turnedAxes, {0.5f, 0.5f, 0.5f});
    struct Row {
        const char* what;
        WorldShape a, b;
        bool overlap;
    };
    // Pairs sit on either side of a limit, and exact contact counts as overlap. The box-corner
    // sphere is sqrt(0.4² + 0.4²), about 0.566, from the edge, beyond its radius of 0.5, although
    // their axis-aligned bounds overlap. The capsule near the edge is about 0.283 away, so radius
    // 0.25 misses and 0.3 hits. The box at x = 1.2 starts at 0.7, inside the diamond's 0.707 but
    // clear of the unturned box's 0.5.
    const std::vector<Row> rows = {
        {"spheres touching", WorldShape::sphere({0, 0, 0}, 1), WorldShape::sphere({2, 0, 0}, 1), true},
        {"spheres apart", WorldShape::sphere({0, 0, 0}, 1), WorldShape::sphere({2.01f, 0, 0}, 1), false},
        {"sphere near a box corner", WorldShape::sphere({0.9f, 0.9f, 0}, 0.5f), unitBox, false},
        {"sphere on a box face", WorldShape::sphere({0.9f, 0, 0}, 0.5f), unitBox, true},
        {"sphere at a turned box's corner", WorldShape::sphere({0.9f, 0, 0}, 0.25f), diamond, true},
        {"sphere beside a turned box's face", WorldShape::sphere({0.6f, 0, 0.6f}, 0.1f), diamond, false},
        {"boxes overlap only when turned", WorldShape::box({1.2f, 0, 0}, unitAxes, {0.5f, 0.5f, 0.5f}), diamond, true},
        {"boxes apart", WorldShape::box({1.2f, 0, 0}, unitAxes, {0.5f, 0.5f, 0.5f}), unitBox, false},
        {"capsule through a box", WorldShape::capsule({-3, 0, 0}, {3, 0, 0}, 0.1f), unitBox, true},
        {"capsule passing a box edge", WorldShape::capsule({-3, 0.7f, 0.7f}, {3, 0.7f, 0.7f}, 0.25f), unitBox, false},
        {"capsule grazing a box edge", WorldShape::capsule({-3, 0.7f, 0.7f}, {3, 0.7f, 0.7f}, 0.3f), unitBox, true},
        {"crossed capsules", WorldShape::capsule({-1, 0, 0}, {1, 0, 0}, 0.2f), WorldShape::capsule({0, -1, 0.3f}, {0, 1, 0.3f}, 0.2f), true},
        {"crossed capsules apart", WorldShape::capsule({-1, 0, 0}, {1, 0, 0}, 0.2f), WorldShape::capsule({0, -1, 0.5f}, {0, 1, 0.5f}, 0.2f), false},
        {"sphere at a capsule's cap", WorldShape::sphere({0, 1.9f, 0}, 0.5f), WorldShape::capsule({0, -1, 0}, {0, 1, 0}, 0.5f), true},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(WorldShape::overlap(r.a, r.b), r.overlap) << r.what;
        // The answer must not depend on argument order, which matters most for pairs of different
        // kinds such as sphere and box.
        EXPECT_EQ(WorldShape::overlap(r.b, r.a), r.overlap) << r.what << " (swapped)";
    }
}

TEST_F(QueryTest, ColliderShapesFollowTheirTransform) {
    SceneObject& parent = SceneObject::create("parent");
    parent.transform().localScale({2, 2, 2});
    struct Row {
        const char* what;
        // Configures a newly created object; it runs inside the loop, so only the current row's
        // collider is in play.
        std::function<void(SceneObject&)> build;
        Vector3 inside, outside;  // probes of radius 0.25
    };
    // Each inside probe reaches just past the surface and each outside probe stops just short. The
    // scaled sphere's top is at y = 2 + 1 = 3: a probe at 3.2 reaches down to 2.95 and hits, one
    // at 3.3 reaches 3.05 and misses. The capsule's height includes its caps, so it ends at z =
    // 1.5. The mesh bounds are given as centre and half extents, so their top is (0.5 + 0.5) * 2 =
    // 2.
    const std::vector<Row> rows = {
        {"sphere scaled by its parent",
         [&](SceneObject& o) {
             o.transform().setParent(&parent.transform(), false);
             o.transform().localPosition({1, 0, 0});
             auto& c = o.addComponent<SphereCollider>();
             c.center = {0, 1, 0};  // world (2, 2, 0), radius 1
         },
         {2, 3.2f, 0}, {2, 3.3f, 0}},
        {"turned box",
         [](SceneObject& o) {
             o.transform().rotation(Quaternion::euler(0, 0, 90));  // local Y lies along world X
             o.addComponent<BoxCollider>().size = {1, 2, 1};
         },
         {1.2f, 0, 0}, {0, 0.8f, 0}},
        {"capsule along Z",
         [](SceneObject& o) {
             auto& c = o.addComponent<CapsuleCollider>();
             c.radius = 0.5f;
             c.height = 3;
             c.direction = 2;
         },
         {0, 0, 1.7f}, {0, 0, 1.8f}},
        {"mesh by its bounds",
         [](SceneObject& o) {
             o.transform().localScale({1, 2, 1});
             o.addComponent<MeshCollider>().meshBounds = Bounds({0, 0.5f, 0}, {1, 0.5f, 1});
         },
         {0, 2.2f, 0}, {0, 2.3f, 0}},
    };
    for (const Row& r : rows) {
        SceneObject& o = SceneObject::create(r.what);
        r.build(o);
        EXPECT_EQ(Physics::overlapSphere(r.inside, 0.25f).size(), 1u) << r.what;
        EXPECT_TRUE(Physics::overlapSphere(r.outside, 0.25f).empty()) << r.what;
        // Takes this object out of later queries, so the next row's count of exactly one refers to
        // its own collider.
        o.setActive(false);
    }
}

TEST_F(QueryTest, OverlapSphereAnswersInCreationOrderRunToRun) {
    // Builds the same scene on each call and returns four query answers, so two runs can be
    // compared as a whole.
    auto build = [] {
        const int enemy = Layers::nameToLayer("Enemy"), player = Layers::nameToLayer("Player");
        struct Body {
            const char* name;
            Vector3 at;
            int layer;
            bool trigger;
            int colliders;
        };
        const Body bodies[] = {
            {"e1", {3, 0, 0}, enemy, false, 1},   {"hero", {0, 0, 1}, player, false, 1},
            {"e2", {-2, 0, 0}, enemy, true, 1},   {"far", {40, 0, 0}, enemy, false, 1},
            {"twin", {0, 0, -1}, enemy, false, 2}, {"e3", {1, 0, 0}, enemy, false, 1},
        };
        for (const Body& s : bodies) {
            SceneObject& o = SceneObject::create(s.name);
            o.layer(s.layer);
            o.transform().position(s.at);
            // Colliders are separate results even on one object, so "twin" with two of them is
            // expected twice in a row.
            for (int i = 0; i < s.colliders; ++i) o.addComponent<SphereCollider>().isTrigger = s.trigger;
        }
        // Re-registering the first collider moves it in the registry, not in the answer.
        SceneObject* e1 = SceneObject::find("e1");
        e1->setActive(false);
        e1->setActive(true);
        return std::vector<std::vector<std::string>>{
            names(Physics::overlapSphere({0, 0, 0}, 4, Layers::mask({"Enemy"}))),
            names(Physics::overlapSphere({0, 0, 0}, 4, Layers::mask({"Enemy"}), TriggerQuery::Ignore)),
            names(Physics::overlapSphere({0, 0, 0}, 4, Layers::mask({"Enemy", "Player"}))),
            names(Physics::overlapSphere({0, 0, 0}, 4, Layers::Nothing)),
        };
    };
    const auto first = build();
    using N = std::vector<std::string>;
    // "hero" is removed by the mask and "far", at x = 40, by distance. The rest follow creation
    // order rather than distance: "e1" at 3 comes before "e3" at 1.
    EXPECT_EQ(first[0], (N{"e1", "e2", "twin", "twin", "e3"}));
    EXPECT_EQ(first[1], (N{"e1", "twin", "twin", "e3"}));
    EXPECT_EQ(first[2], (N{"e1", "hero", "e2", "twin", "twin", "e3"}));
    EXPECT_EQ(first[3], N{});

    // Without the reset, the second build would add to the first scene and its names would appear
    // twice.
    World::reset();
    std::vector<std::unique_ptr<int[]>> churn;  // different addresses this time
    // The blocks grow from 1 to 694 ints and stay allocated during the second build, so an order
    // that came from pointer values would be likely to change.
    for (int i = 0; i < 100; ++i) churn.emplace_back(new int[size_t(i) * 7 + 1]);
    EXPECT_EQ(build(), first);
}

TEST_F(QueryTest, RaycastFindsTheNearestColliderItDoesNotStartIn) {
    // The third argument only selects the component type through decltype; its value is not used,
    // and the collider added to the object has default settings.
    auto make = [](const char* name, Vector3 at, auto kind) {
        SceneObject& o = SceneObject::create(name);
        o.transform().position(at);
        return &o.addComponent<decltype(kind)>();
    };
    make("ball", {0, 0, 5}, SphereCollider{});
    make("crate", {0, 0, 10}, BoxCollider{});
    auto* pill = make("pill", {0, 0, 15}, CapsuleCollider{});
    // Makes the pill the only trigger, so ignoring triggers drops it and nothing else.
    pill->isTrigger = true;
    SceneObject::find("crate")->layer(Layers::nameToLayer("Enemy"));

    struct Row {
        const char* what;
        Vector3 origin, direction;
        float maxDistance;
        uint32_t mask;
        TriggerQuery triggers;
        // Expected names and distances, nearest first.
        std::vector<std::pair<std::string, float>> hits;
    };
    const uint32_t all = Layers::Everything;
    // The first direction has length 2, yet the ball at z = 5 with radius 0.5 is reported at 4.5,
    // so distances are in world units, not multiples of the direction. A ray starting inside the
    // ball skips it and finds the crate at 10 - 0.5 - 5 = 4.5. A zero direction yields no hits.
    const std::vector<Row> rows = {
        {"all along +Z", {0, 0, 0}, {0, 0, 2}, 100, all, TriggerQuery::Include, {{"ball", 4.5f}, {"crate", 9.5f}, {"pill", 14.5f}}},
        {"from inside the ball", {0, 0, 5}, {0, 0, 1}, 100, all, TriggerQuery::Include, {{"crate", 4.5f}, {"pill", 9.5f}}},
        {"short ray", {0, 0, 0}, {0, 0, 1}, 9, all, TriggerQuery::Include, {{"ball", 4.5f}}},
        {"no triggers", {0, 0, 0}, {0, 0, 1}, 100, all, TriggerQuery::Ignore, {{"ball", 4.5f}, {"crate", 9.5f}}},
        {"enemies only", {0, 0, 0}, {0, 0, 1}, 100, Layers::mask({"Enemy"}), TriggerQuery::Include, {{"crate", 9.5f}}},
        {"capsule cap from above", {0, 5, 15}, {0, -1, 0}, 100, all, TriggerQuery::Include, {{"pill", 4.0f}}},
        {"capsule side", {5, 0.3f, 15}, {-1, 0, 0}, 100, all, TriggerQuery::Include, {{"pill", 4.5f}}},
        {"miss", {3, 0, 0}, {0, 0, 1}, 100, all, TriggerQuery::Include, {}},
        {"zero direction", {0, 0, 0}, {0, 0, 0}, 100, all, TriggerQuery::Include, {}},
    };
    for (const Row& r : rows) {
        std::vector<std::pair<std::string, float>> got;
        for (const RaycastHit& h : Physics::raycastAll(r.origin, r.direction, r.maxDistance, r.mask, r.triggers))
            got.emplace_back(h.collider->sceneObject().name(), h.distance);
        // Must be fatal: the loop below indexes both lists with the same counter.
        ASSERT_EQ(got.size(), r.hits.size()) << r.what;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].first, r.hits[i].first) << r.what;
            EXPECT_NEAR(got[i].second, r.hits[i].second, 1e-4f) << r.what;
        }
    }
    RaycastHit hit;
    // The single-hit form must pick the nearest collider. The assertion stops the test on a miss,
    // before hit.collider is dereferenced; the normal points back against the ray.
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->sceneObject().name(), "ball");
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
}

TEST_F(QueryTest, LayerNamesAndMasks) {
    EXPECT_EQ(Layers::nameToLayer("Enemy"), 9);
    EXPECT_EQ(Layers::nameToLayer("Player"), 8);
    EXPECT_EQ(Layers::nameToLayer("Projectile"), 10);
    EXPECT_EQ(Layers::nameToLayer("Nope"), -1);
    EXPECT_EQ(Layers::layerToName(9), "Enemy");
    EXPECT_EQ(Layers::layerToName(40), "");
    // An unknown name adds no bit and does not disturb the others, leaving 512 + 256 = 768.
    EXPECT_EQ(Layers::mask({"Enemy", "Player", "Nope"}), (1u << 9) | (1u << 8));
    EXPECT_TRUE(Layers::contains(1u << 3, 35));  // layer mod 32
    EXPECT_FALSE(Layers::contains(1u << 3, 4));
    Layers::setName(20, "Loot");
    EXPECT_EQ(Layers::nameToLayer("Loot"), 20);
    Layers::setName(3, "Loot");  // a name on two layers: the lower one
    EXPECT_EQ(Layers::nameToLayer("Loot"), 3);
    Layers::setName(9, "");  // unnamed: no longer found
    EXPECT_EQ(Layers::nameToLayer("Enemy"), -1);
    EXPECT_EQ(Layers::nameToLayer(""), -1);
    // Drops the custom names and brings back the defaults, so "Enemy" is found on 9 again after
    // being cleared above.
    Layers::resetNames();
    EXPECT_EQ(Layers::nameToLayer("Loot"), -1);
    EXPECT_EQ(Layers::nameToLayer("Enemy"), 9);
    // Setting a name outside 0 to 31 throws, whereas reading one, as with 40 above, returns an
    // empty string.
    EXPECT_THROW(Layers::setName(32, "x"), ArgumentError);
}

}  // namespace

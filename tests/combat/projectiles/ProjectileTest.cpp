/*
 * Checks how a projectile's flight ends, what it remembers of its target, and how the jump, target
 * finder and impact components work on its body. No weapon is involved: the fixture makes a bare
 * projectile whose spawner only records each reported end, as true for a lifetime end and false
 * for another. Tests then step frames by hand and compare that record with the state of the body.
 * A jump reports its landing through the same record. Spawner and lifetime are set while the
 * object is off, before the flight begins.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "combat/nodes/ImpactNodeComponent.h"
#include "combat/projectiles/AIFindTargetConfig.h"
#include "combat/projectiles/AIFindTargetInRange.h"
#include "combat/projectiles/IProjectileSpawner.h"
#include "combat/projectiles/Projectile.h"
#include "combat/projectiles/ProjectileMoveJump.h"
#include "engine/particles/ParticleEventDispatcher.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "support/WorldTest.h"

using engine::Vector3;

namespace {

// One entry is kept per reported end, so the length shows a flight reported twice and the value
// shows the reason given. The spawn callback is only stored.
struct Ends : IProjectileSpawner {
    std::vector<bool> fromLifeTime;
    SpawnCallback callback;
    void OnDestroyProjectile(Projectile*, bool life) override { fromLifeTime.push_back(life); }
    const SpawnCallback& OnSpawnProjectileEvent() const override { return callback; }
    void OnSpawnProjectileEvent(SpawnCallback c) override { callback = std::move(c); }
    void OnSpawnObject(engine::SceneObject*, int) override {}
};

class ProjectileTest : public testing_support::WorldTest {
protected:
    // Creates the object turned off and turns it on last, so the projectile wakes with its place,
    // lifetime and spawner already set. The default life of 5 s outlasts the tests that do not
    // pass their own.
    Projectile& projectile(const Vector3& at = Vector3::zero(), float life = 5) {
        engine::SceneObject& o = engine::SceneObject::create("Bullet", false);
        o.transform().position(at);
        auto& p = o.addComponent<Projectile>();
        p.lifeTime = life;
        p.SpawnerParent = &spawner;
        o.setActive(true);
        return p;
    }
    // Shared by all projectiles of a test, which is why the loops clear its record before each
    // case.
    Ends spawner;
};

TEST_F(ProjectileTest, LeavingThePlayAreaEndsTheFlightAsIfItsLifetimeRanOut) {
    struct Case {
        Vector3 at;
        bool ends;
    };
    // The limits are 10 to either side in x and 40 in z, and the limit itself is still inside: 10
    // flies on, 10.01 ends. Being 5 up does not matter.
    const Case cases[] = {
        {{10.0f, 0, 0}, false}, {{10.01f, 0, 0}, true}, {{-10.01f, 0, 0}, true},
        {{0, 0, 40.0f}, false}, {{0, 0, -40.01f}, true}, {{0, 5, 39}, false},
    };
    for (const Case& c : cases) {
        spawner.fromLifeTime.clear();
        Projectile& p = projectile(c.at);
        step();  // started
        step();
        EXPECT_EQ(p.sceneObject().activeSelf(), !c.ends) << c.at.x << "," << c.at.z;
        EXPECT_EQ(spawner.fromLifeTime, c.ends ? std::vector<bool>{true} : std::vector<bool>{}) << c.at.x << "," << c.at.z;
    }
}

TEST_F(ProjectileTest, UnderAParentThePlayAreaIsTestedOnTheWorldPosition) {
    struct Case {
        Vector3 parentAt, localAt;
        bool ends;
    };
    // The world place is the sum of the two: -5 + 12 = 7 is inside the limit of 10, while 12 + 0
    // is outside it.
    const Case cases[] = {
        {{12, 0, 0}, {0, 0, 0}, true},     // inside locally, outside in the world
        {{-5, 0, 0}, {12, 0, 0}, false},   // outside locally, inside in the world
        {{0, 0, 0}, {0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        spawner.fromLifeTime.clear();
        engine::SceneObject& holder = engine::SceneObject::create("Holder");
        holder.transform().position(c.parentAt);
        Projectile& p = projectile();
        p.transform().setParent(&holder.transform(), false);
        // Set after the parent, so it is measured from the holder.
        p.transform().localPosition(c.localAt);
        step();  // started
        step();
        EXPECT_EQ(p.sceneObject().activeSelf(), !c.ends) << c.parentAt.x << " + " << c.localAt.x;
    }
}

TEST_F(ProjectileTest, LifetimeEndsTheFlightOnceAndPutsTheBodyAway) {
    Projectile& p = projectile({}, 0.5f);
    // At 0.45 s the life of 0.5 s is not yet over; the next steps take the clock to 0.65 s.
    stepSeconds(0.45f, 0.05f);
    EXPECT_TRUE(p.sceneObject().activeSelf());
    stepSeconds(0.2f, 0.05f);
    EXPECT_FALSE(p.sceneObject().activeSelf());
    EXPECT_EQ(spawner.fromLifeTime, std::vector<bool>{true});
    EXPECT_TRUE(p.Ended());
    // The frame of the put-away, which decides when a pool may hand the body out again.
    EXPECT_GT(p.LastTimeDespawn, 0);
}

// The end of the flight and the put-away are separate here: the end comes at 0.05 s, the body goes
// off 0.5 s later, at about 0.55 s.
TEST_F(ProjectileTest, ALingeringBodyIsEndedOnceAndPutAwayAfterItsDelay) {
    Projectile& p = projectile({}, 0.3f);
    p.DelayDestroy = 0.5f;
    step(0.05f);
    p.DestroyObject(false);  // its particle died
    EXPECT_TRUE(p.sceneObject().activeSelf());
    // The clock reaches 0.45 s, past the lifetime of 0.3 s but before the put-away.
    stepSeconds(0.4f, 0.05f);  // its lifetime runs out while it lingers
    EXPECT_TRUE(p.sceneObject().activeSelf());
    // Neither this call nor the Clear after it may report a second end.
    p.DestroyObject(false);
    p.Clear(false);
    stepSeconds(0.15f, 0.05f);
    EXPECT_FALSE(p.sceneObject().activeSelf());
    // Only the first end counts, with its own reason; the lifetime that ran out later adds no
    // true.
    EXPECT_EQ(spawner.fromLifeTime, std::vector<bool>{false});
}

TEST_F(ProjectileTest, ADelayedPutAwayNeverTouchesTheBodyReusedForANewFlight) {
    Projectile& p = projectile({}, 5);
    p.DelayDestroy = 0.5f;
    step(0.05f);
    p.DestroyObject(false);
    // The body is put away early and taken for a new flight before the delay is over.
    p.RequestDespawn();
    // Turning the body on begins a new flight, so the ended mark of the old one must be gone.
    p.sceneObject().setActive(true);
    EXPECT_FALSE(p.Ended());
    // Runs past the 0.5 s delay left from the first flight, which must not turn the body off, and
    // stays short of its 5 s of life.
    stepSeconds(1.0f, 0.05f);
    EXPECT_TRUE(p.sceneObject().activeSelf());
    p.DestroyObject(true);  // the new flight ends normally
    // One entry for each flight, in order.
    EXPECT_EQ(spawner.fromLifeTime, (std::vector<bool>{false, true}));
}

TEST_F(ProjectileTest, TargetStatusFollowsWhatItWasGiven) {
    Projectile& p = projectile();
    engine::SceneObject& a = engine::SceneObject::create("A");
    engine::SceneObject& b = engine::SceneObject::create("B");
    engine::SceneObject& c = engine::SceneObject::create("C");
    c.transform().position({1, 2, 3});

    // Removing nothing from a projectile that never had a target leaves NONE; MISSING is kept for
    // one that had a target and lost it.
    p.RemoveTarget(nullptr);
    EXPECT_EQ(p.TargetInfo().targetingStatus, TargetingStatus::NONE);
    p.AddTargets({&a, &b, &c});
    // Of several targets the last one is taken.
    EXPECT_EQ(p.Target(), &c);
    EXPECT_EQ(p.TargetPoint(), Vector3(1, 2, 3));
    EXPECT_EQ(p.TargetInfo().targetingStatus, TargetingStatus::TARGETING);
    // An empty list changes nothing; it does not clear the target.
    p.AddTargets({});
    EXPECT_EQ(p.Target(), &c);
    p.RemoveTarget(&a);  // any object clears it
    EXPECT_EQ(p.Target(), nullptr);
    EXPECT_EQ(p.TargetInfo().targetingStatus, TargetingStatus::MISSING);
    // The last known point outlives the target, so the projectile still has somewhere to fly.
    EXPECT_EQ(p.TargetPoint(), Vector3(1, 2, 3));
    // A bare point is enough to be targeting again, with no object behind it.
    p.TargetPoint({4, 0, 0});
    EXPECT_EQ(p.TargetInfo().targetingStatus, TargetingStatus::TARGETING);
}

TEST_F(ProjectileTest, ItsTargetRecordIsPublishedOnItsParticle) {
    engine::SceneObject& fx = engine::SceneObject::create("Spawner", false);
    auto& ps = fx.addComponent<engine::ParticleSystem>();
    ps.main.playOnAwake = false;
    // With the emitter silent, the particle emitted by hand is the only one, so particle(0) is
    // known to be it.
    ps.emission.rateOverTime = 0.0f;
    auto& d = fx.addComponent<engine::ParticleEventDispatcher>();
    fx.setActive(true);
    ps.emit(1);
    step();
    Projectile& p = projectile();
    // The dispatcher goes in before the id, since giving the id is what publishes the records.
    p.Dispatcher = &d;
    p.ParticleID(ps.particle(0).id);
    // Addresses are compared: the particle holds the projectile's own record, so later changes of
    // target show there without publishing again.
    EXPECT_EQ(d.clientData(ps.particle(0).id, "Target"), &p.TargetInfo());
    EXPECT_EQ(d.clientData(ps.particle(0).id, "Projectile"), &p.ProjectileData());
    EXPECT_FLOAT_EQ(p.FactorSpeed(), 1.0f);
}

TEST(ProjectileMoveJumpTest, TheArcRisesItsHeightMidwayAndBendsAcrossASlope) {
    const Vector3 level = ProjectileMoveJump::SampleParabola({0, 0, 0}, {0, 0, 10}, 2, 0.5f);
    EXPECT_NEAR(level.y, 2, 1e-4f);
    EXPECT_NEAR(level.z, 5, 1e-4f);
    // The start is hit exactly, while the end allows for rounding.
    EXPECT_EQ(ProjectileMoveJump::SampleParabola({0, 0, 0}, {0, 0, 10}, 2, 0), Vector3(0, 0, 0));
    EXPECT_NEAR(ProjectileMoveJump::SampleParabola({0, 0, 0}, {0, 0, 10}, 2, 1).y, 0, 1e-5f);
    // A slope: the lift is perpendicular to the path, in its vertical plane.
    const Vector3 slope = ProjectileMoveJump::SampleParabola({0, 0, 0}, {0, 4, 4}, 1, 0.5f);
    // (0, 2, 2) is the middle of the straight path, so what remains is the lift alone.
    const Vector3 lift = slope - Vector3(0, 2, 2);
    EXPECT_NEAR(lift.magnitude(), 1, 1e-4f);
    // A zero product means y and z of the lift cancel; with a length of 1 each is about 0.71 in
    // size.
    EXPECT_NEAR(Vector3::dot(lift, Vector3(0, 4, 4)), 0, 1e-4f);
    EXPECT_NEAR(lift.x, 0, 1e-5f);
}

// The same fixture under a name of its own, to group the jump tests.
class JumpTest : public ProjectileTest {};

TEST_F(JumpTest, AJumpLandsOnItsTargetAfterItsTimeAndEndsTheFlight) {
    Projectile& p = projectile();
    auto& m = p.sceneObject().addComponent<ProjectileMoveJump>();
    engine::SceneObject& enemy = engine::SceneObject::create("Enemy");
    enemy.transform().position({0, 0, 6});
    m.height = 2;
    m.timeJump = 0.5f;
    m.Move(&enemy);
    // Half of the 0.5 s jump, where the arc is at its full height of 2.
    stepSeconds(0.25f, 0.05f);
    EXPECT_NEAR(p.transform().position().y, 2, 0.05f);
    EXPECT_TRUE(spawner.fromLifeTime.empty());
    stepSeconds(0.3f, 0.05f);
    // A landing is reported as false, unlike a lifetime that ran out.
    EXPECT_EQ(spawner.fromLifeTime, std::vector<bool>{false});
    EXPECT_FALSE(m.isJumping);
}

TEST_F(JumpTest, AJumpOfNoTimeLandsAtOnceWithoutNaN) {
    // None of these can serve as a duration; infinity in particular must not leave the body
    // hanging at its start.
    for (float time : {0.0f, -1.0f, std::numeric_limits<float>::infinity()}) {
        spawner.fromLifeTime.clear();
        Projectile& p = projectile();
        auto& m = p.sceneObject().addComponent<ProjectileMoveJump>();
        engine::SceneObject& enemy = engine::SceneObject::create("Enemy");
        enemy.transform().position({3, 0, 4});
        m.timeJump = time;
        m.Move(&enemy);
        step();
        step();
        // An exact comparison also catches NaN, which equals nothing.
        EXPECT_EQ(p.transform().position(), Vector3(3, 0, 4)) << time;
        EXPECT_EQ(spawner.fromLifeTime, std::vector<bool>{false}) << time;
    }
}

TEST_F(JumpTest, ATargetDestroyedInFlightLeavesItsLastPoint) {
    Projectile& p = projectile();
    auto& m = p.sceneObject().addComponent<ProjectileMoveJump>();
    engine::SceneObject& enemy = engine::SceneObject::create("Enemy");
    enemy.transform().position({0, 0, 4});
    m.timeJump = 0.2f;
    m.Move(&enemy);
    step(0.05f);
    step(0.05f);
    // At 0.1 s, halfway through the jump, the target goes; the rest must be flown to the point
    // last seen, z = 4.
    engine::Object::destroy(&enemy);
    stepSeconds(0.3f, 0.05f);
    EXPECT_NEAR(p.transform().position().z, 4, 1e-3f);
    EXPECT_EQ(spawner.fromLifeTime, std::vector<bool>{false});
}

TEST_F(ProjectileTest, TheFindTargetConfigGivesEachBodyOneFinderSharingItsSettings) {
    AIFindTargetConfig config;
    Projectile& p = projectile();
    config.SetUpComponent(&p, nullptr);
    // The second call must find the finder already on the body and not add another.
    config.SetUpComponent(&p, nullptr);  // the body reused for a new flight
    auto finders = p.sceneObject().getComponents<AIFindTargetInRange>();
    ASSERT_EQ(finders.size(), 1u);
    EXPECT_EQ(finders[0]->findTargetData, config.findTargetData) << "shared, not copied";

    AIFindTargetConfig off;
    // Zero switches the finder off, so no component is added at all.
    off.enableProjectile = RPGValue(0.0);
    Projectile& other = projectile();
    off.SetUpComponent(&other, nullptr);
    EXPECT_EQ(other.sceneObject().getComponent<AIFindTargetInRange>(), nullptr);
}

TEST_F(ProjectileTest, AnImpactNodeComponentFindsItsNodeAndProjectileAndForgetsThemWhenGone) {
    Projectile& p = projectile();
    auto& link = p.sceneObject().addComponent<ImpactNodeComponent>();
    EXPECT_EQ(link.projectile(), &p);
    EXPECT_EQ(link.ImpactNode(), &p) << "a projectile is a combat node";
    // Destroys the projectile component only, not its object, so the link lives on and has to
    // answer null.
    engine::Object::destroy(&p);
    // The destroy takes effect as the frame passes.
    step();
    EXPECT_EQ(link.projectile(), nullptr);
}

}  // namespace

/*
 * Runs the particle steering handlers and the travel distance condition on a live emitter and
 * checks the resulting speed, heading, lifetime and events. In the usual order rig() makes an
 * inactive emitter, handler() adds the component under test and activates it, the test fills in
 * settings and the target record, and launch() births one particle and steps a frame. The record
 * travels as client data, so writing to the member target steers the particle. The ParticleFacing
 * tests need no emitter: they compare ParticleSteering::LookEuler with angles worked out another
 * way.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "combat/projectiles/CT_TravelDistance.h"
#include "combat/projectiles/EH_ForwardToTarget.h"
#include "combat/projectiles/EH_HomingTarget.h"
#include "combat/projectiles/EH_HomingTargetPoint.h"
#include "combat/projectiles/HomingTargetParticleData.h"
#include "combat/projectiles/ParticleSteering.h"
#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleEventDispatcher.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "support/WorldTest.h"

using engine::Vector3;

namespace {

// An emitter whose particles start at the origin flying +Z at 10 units per second, each with
// a "Target" record published at birth (as a projectile does) before any handler runs.
class SteeringTest : public testing_support::WorldTest {
protected:
    // At the emitted speed of 10 a frame covers one unit, so distances in the tests can be read as
    // frames of flight.
    static constexpr float dt = 0.1f;

    void SetUp() override {
        WorldTest::SetUp();
        rig();
    }

    // A fresh emitter; the previous one is frozen and let go.
    void rig() {
        if (obj) {
            // Deactivated first so that the old emitter and its handlers do no more work. The
            // travel distance loop depends on this, as its callbacks refer to locals of the
            // finished pass.
            obj->setActive(false);
            engine::Object::destroy(obj);
        }
        target = std::make_shared<HomingTargetParticleData>();
        obj = &engine::SceneObject::create("Dispatcher", false);
        ps = &obj->addComponent<engine::ParticleSystem>();
        ps->main.playOnAwake = false;
        ps->main.startLifetime = 100.0f;
        ps->main.startSpeed = 10.0f;
        ps->main.simulationSpace = engine::SimulationSpace::World;
        ps->emission.rateOverTime = 0.0f;
        ps->shape.enabled = false;
        dispatcher = &obj->addComponent<engine::ParticleEventDispatcher>();
        // The member target is read when a particle is born, not when rig() runs. Particles of one
        // rig share that record, so there is no copy to keep in step.
        dispatcher->birthEvent.add([this](const engine::ParticleEventInfo& info) {
            info.dispatcher->setClientData(info.particleId, "Target", target);
        });
    }

    template <class H>
    H& handler() {
        // Added while the object is inactive, so the component wakes with it. Tests write settings
        // through the returned reference before the first step.
        H& h = obj->addComponent<H>();
        obj->setActive(true);
        return h;
    }

    // Births the particle; its birth and the handler's first frame step run in this frame.
    void launch() {
        ps->emit(1);
        step(dt);
    }
    const engine::Particle& particle() { return ps->particle(0); }

    engine::SceneObject* obj = nullptr;
    engine::ParticleSystem* ps = nullptr;
    engine::ParticleEventDispatcher* dispatcher = nullptr;
    std::shared_ptr<HomingTargetParticleData> target = std::make_shared<HomingTargetParticleData>();
};

void expectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(SteeringTest, ForwardToTargetLaunchesAlongTheGivenDirectionAtTheEmittedSpeed) {
    auto& h = handler<EH_ForwardToTarget>();
    // The expected heading is point plus offset, (1, 0, -1) + (0, 0, 1) = (1, 0, 0), at the
    // emitted speed of 10.
    h.offset = {0, 0, 1};
    target->targetPoint = {1, 0, -1};
    target->targetingStatus = TargetingStatus::TARGETING;
    launch();
    expectNear(particle().velocity, {10, 0, 0});
}

TEST_F(SteeringTest, ForwardToTargetLeavesANeverAimedParticleAsEmitted) {
    handler<EH_ForwardToTarget>();
    launch();
    expectNear(particle().velocity, {0, 0, 10});
}

TEST_F(SteeringTest, HomingSpeedFollowsTheAngleToTheTarget) {
    struct Case {
        Vector3 point;
        float minSpeed;
        float speed;
    };
    // The speed factor falls from 1 dead ahead to minSpeed dead behind. With minSpeed 0.5 a right
    // angle lies halfway, at 0.75, so 10 becomes 7.5.
    const Case cases[] = {
        {{0, 0, 1000}, 0.5f, 10.0f},   // straight ahead
        {{1000, 0, 0}, 0.5f, 7.5f},    // at a right angle
        {{0, 0, -1000}, 0.5f, 5.0f},   // straight behind
        {{0, 0, -1000}, 1.0f, 10.0f},  // the default keeps full speed
    };
    for (const Case& c : cases) {
        rig();
        auto& h = handler<EH_HomingTarget>();
        h.homingData->minSpeed = c.minSpeed;
        target->targetPoint = c.point;
        target->targetingStatus = TargetingStatus::TARGETING;
        launch();
        EXPECT_NEAR(particle().speed(), c.speed, 1e-3f) << c.point.x << "," << c.point.z << " min " << c.minSpeed;
    }
}

TEST_F(SteeringTest, HomingTurnRateGrowsWithTheAcceleration) {
    auto& h = handler<EH_HomingTarget>();
    h.homingData->angleChangingSpeed = 90;
    h.homingData->accelerationAngle = 180;
    // So far to the side that the wanted heading stays at practically 90 degrees and neither turn
    // is cut short by arriving at it.
    target->targetPoint = {100000, 0, 0};
    target->targetingStatus = TargetingStatus::TARGETING;
    launch();  // 108 degrees per second for 0.1 s
    // Heading in degrees from +Z towards +X. The rate is 90 + 180 × 0.1 = 108 in the first frame
    // and 90 + 180 × 0.2 = 126 in the second, so the acceleration already counts in the birth
    // frame.
    const float first = std::atan2(particle().velocity.x, particle().velocity.z) * 180.0f / 3.14159265f;
    EXPECT_NEAR(first, 10.8f, 0.05f);
    step(dt);  // then 126 degrees per second
    const float second = std::atan2(particle().velocity.x, particle().velocity.z) * 180.0f / 3.14159265f;
    EXPECT_NEAR(second, 10.8f + 12.6f, 0.05f);
}

TEST_F(SteeringTest, HomingParticleWithinOneFrameOfItsTargetHasReachedIt) {
    auto& h = handler<EH_HomingTarget>();
    h.homingData->killParticleOnReachTarget = true;
    int reached = 0;
    h.OnReachTarget.add([&](const engine::ParticleEventInfo&) { ++reached; });
    target->targetPoint = {0, 0, 1.0f};  // exactly speed × frame time away
    target->targetingStatus = TargetingStatus::TARGETING;
    launch();
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(SteeringTest, HomingOnALostTargetKillsOrFliesStraightBySettings) {
    for (bool kill : {true, false}) {
        rig();
        auto& h = handler<EH_HomingTarget>();
        h.homingData->killParticleOnLostTarget = kill;
        // At 720 degrees per second one frame would turn the particle by 72 degrees, so any
        // steering towards the lost target's point would show in the velocity checked below.
        h.homingData->angleChangingSpeed = 720;
        target->targetPoint = {1000, 0, 0};
        target->targetingStatus = TargetingStatus::MISSING;
        launch();
        if (kill) {
            EXPECT_EQ(ps->particleCount(), 0);
        } else {
            ASSERT_EQ(ps->particleCount(), 1);
            expectNear(particle().velocity, {0, 0, 10});
        }
    }
}

TEST_F(SteeringTest, HomingCustomSpeedUsesTheConstantOfTheValue) {
    auto& h = handler<EH_HomingTarget>();
    h.homingData->customHomingSpeed = true;
    h.homingData->customHomingSpeedValue.constantValue = 25;
    // The mode names a stat, yet the constant 25 is expected: constantValue is used under this
    // mode too.
    h.homingData->customHomingSpeedValue.mode = RPGValueMode::BindingStat;
    target->targetPoint = {0, 0, 1000};
    target->targetingStatus = TargetingStatus::TARGETING;
    launch();
    EXPECT_NEAR(particle().speed(), 25.0f, 1e-3f);
}

TEST_F(SteeringTest, InstantHomingPlacesTheParticleOnItsTargetAtBirth) {
    engine::SceneObject& enemy = engine::SceneObject::create("Enemy");
    enemy.transform().position({3, 0, 4});
    auto& h = handler<EH_HomingTarget>();
    h.homingData->instantPosition = true;
    h.homingData->offsetTarget = {0, 1, 0};
    target->target = engine::Ref<engine::SceneObject>(&enemy);
    target->targetingStatus = TargetingStatus::TARGETING;
    launch();
    ASSERT_EQ(ps->particleCount(), 1);
    // The handler writes the resolved point back into the shared record: the enemy's position plus
    // the offset, (3, 0, 4) + (0, 1, 0).
    EXPECT_EQ(target->targetPoint, Vector3(3, 1, 4));
}

TEST_F(SteeringTest, PointHomingStopsAtThePointAndLosesLifetimeOnce) {
    auto& h = handler<EH_HomingTargetPoint>();
    h.homingData->lostLifeTimeReachTarget = 2;
    std::vector<Vector3> points;
    h.OnReachTargetPoint.add([&](Vector3 p) { points.push_back(p); });
    target->targetPoint = {0, 0, 1.5f};
    target->targetingStatus = TargetingStatus::TARGETING;
    launch();  // 1.5 away, 1 per frame: not yet
    EXPECT_TRUE(points.empty());
    step(dt);  // 0.5 away after moving: reached
    ASSERT_EQ(points.size(), 1u);
    expectNear(particle().velocity, Vector3::zero());
    const float left = particle().remainingLifetime;
    // Two frames have run but only 0.1 s of lifetime is gone, as the birth frame does not age the
    // particle. With the loss of 2 that leaves 97.9.
    EXPECT_NEAR(left, 100 - 0.1f - 2, 1e-3f);
    stepFrames(3, dt);
    // The event repeats in each frame spent at the point, 1 + 3 = 4 calls, while the loss of 2 is
    // not taken again.
    EXPECT_EQ(points.size(), 4u);
    EXPECT_NEAR(particle().remainingLifetime, left - 0.3f, 1e-3f);
}

TEST_F(SteeringTest, PointHomingKillsOnceTheTracingAngleReachesItsLimit) {
    auto& h = handler<EH_HomingTargetPoint>();
    h.homingData->killParticleOnReachTarget = true;
    h.homingData->angleChangingSpeed = 3600;  // 6.28 radians of tracing angle a frame
    // The limit is compared with turning added up over the frames: 6.28 after the first is below
    // 12, 12.57 after the second is above. The point is 1000 away, so arriving cannot be what
    // kills the particle.
    h.homingData->limitAngle = 12;
    target->targetPoint = {0, 0, 1000};
    target->targetingStatus = TargetingStatus::TARGETING;
    launch();
    EXPECT_EQ(ps->particleCount(), 1);
    step(dt);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(SteeringTest, PointHomingKillsAParticleWithoutALiveTarget) {
    // No kill setting is touched: here a missing target ends the particle by default, whereas
    // EH_HomingTarget has killParticleOnLostTarget for it.
    handler<EH_HomingTargetPoint>();
    target->targetingStatus = TargetingStatus::MISSING;
    launch();
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(SteeringTest, PointHomingHandsTheManualTargetToEveryParticle) {
    auto& h = handler<EH_HomingTargetPoint>();
    h.homingData->isManualTarget = true;
    h.homingData->manualTarget->targetPoint = {0, 0, 50};
    h.homingData->manualTarget->targetingStatus = TargetingStatus::TARGETING;
    target->targetingStatus = TargetingStatus::MISSING;  // the projectile's own record is replaced
    ps->emit(2);
    step(dt);
    ASSERT_EQ(ps->particleCount(), 2);
    // Compares addresses, not contents: the particle must hold the handler's own manual record, so
    // later changes to that record reach it.
    EXPECT_EQ(dispatcher->clientData(ps->particle(0).id, "Target"), h.homingData->manualTarget.get());
}

TEST_F(SteeringTest, TravelDistanceFiresAfterTheDistanceOnceOrEveryTime) {
    for (bool single : {true, false}) {
        rig();
        auto& condition = handler<CT_TravelDistance>();
        condition.distanceCheck = 3;
        condition.singleTrigger = single;
        // InitParticle has to hear of the birth, so it is connected before emit(1) below.
        dispatcher->birthEvent.add(&condition, &CT_TravelDistance::InitParticle);
        auto& trigger = dispatcher->addTrigger(engine::ParticleTrigger::Condition::Custom);
        trigger.conditions.push_back([&](engine::ParticleTriggerInfo& i) { condition.EvaluateTrigger(i); });
        std::vector<int> fired;
        int frame = 0;
        trigger.callback.add([&](const engine::ParticleEventInfo&) { fired.push_back(frame); });
        ps->emit(1);
        for (frame = 1; frame <= 6; ++frame) step(dt);  // one unit per evaluation
        // The distance of 3 is first satisfied in frame 4. With singleTrigger that is the only
        // firing; without it the condition stays true and fires in 5 and 6 as well.
        if (single)
            EXPECT_EQ(fired, std::vector<int>({4}));
        else
            EXPECT_EQ(fired, std::vector<int>({4, 5, 6}));
    }
}

}  // namespace

namespace {

// Degrees apart on the circle.
float turnBetween(float a, float b) {
    // Angles on either side of zero must count as close: 359.9 and 0.1 differ by 359.8, and 360 -
    // 359.8 gives 0.2.
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

}  // namespace

// Facing is read straight off the direction; it must be the look rotation's own angles,
// straight up and down included.
TEST(ParticleFacing, LookAnglesMatchTheLookRotation) {
    const Vector3 directions[] = {{0, 0, 1},     {0, 0, -1},   {1, 0, 0},  {-1, 0, 0},      {3, 4, 5},
                                  {-2, -7, 0.5f}, {0.1f, 9, -3}, {0, 1, 0}, {0, -1, 0},      {1e-8f, 1, 0},
                                  {0, 0.5f, -2},  {-4, 0, -4},  {250, -1, 0.001f}};
    for (const Vector3& v : directions) {
        const Vector3 want = engine::Quaternion::lookRotation(v, Vector3::up()).eulerAngles();
        const Vector3 got = ParticleSteering::LookEuler(v);
        SCOPED_TRACE(testing::Message() << v.x << ", " << v.y << ", " << v.z);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(got[axis], 0.0f);
            EXPECT_LT(got[axis], 360.0f);
            EXPECT_LT(turnBetween(got[axis], want[axis]), 0.01f);
        }
    }
}

namespace {

// The angles as always worked out: atan2 on every axis, then the remainder by a whole turn.
Vector3 lookEulerByTheCalls(const Vector3& v) {
    auto wrap = [](float radians) {
        // fmod keeps the sign, so -90 becomes 270 by adding a turn. A tiny negative angle plus 360
        // rounds to 360 in float, hence the second test. The last one looks idle but replaces
        // -0.0, which compares equal to zero, by 0.0.
        float degrees = std::fmod(radians * engine::math::Rad2Deg, 360.0f);
        if (degrees < 0.0f) degrees += 360.0f;
        if (degrees >= 360.0f) degrees -= 360.0f;
        if (degrees == 0.0f) degrees = 0.0f;
        return degrees;
    };
    const float level = std::sqrt(v.x * v.x + v.z * v.z);
    const float length = std::sqrt(level * level + v.y * v.y);
    // Near the vertical x and z say too little about the yaw, so the look rotation decides. The
    // negated comparison also sends the zero vector here, and lengths whose squares leave float
    // range: 1e30 squared is infinite, and infinity is not greater than infinity.
    if (!(level > 1e-6f * length)) return engine::Quaternion::lookRotation(v, Vector3::up()).eulerAngles();
    // Climbing gives a negative pitch, so (0, 5, 1) yields atan2(-5, 1), about -78.7 degrees,
    // wrapped to 281.3.
    return {wrap(std::atan2(-v.y, level)), wrap(std::atan2(v.x, v.z)), 0.0f};
}

}  // namespace

// Level and axis-aligned flight skip the calls; the angles must stay the calls' to the bit,
// signed zeros included.
TEST(ParticleFacing, LookAnglesOfLevelAndAxisFlightAreTheCallsBitForBit) {
    // atan2 reads the sign of a zero: atan2(0, -1) is half a turn and atan2(-0, -1) is minus half
    // a turn, so both signs have to be tried.
    const float z = 0.0f, nz = -0.0f;
    const Vector3 directions[] = {
        {z, z, 1},      {nz, z, 1},     {z, nz, 1},      {nz, nz, 1},       {z, z, -1},     {nz, z, -1},
        {z, nz, -3},    {nz, nz, -0.2f}, {1, z, z},      {-1, z, z},        {1, nz, nz},    {-7, nz, z},
        {2, z, nz},     {-2, z, nz},    {3, z, 4},       {-3, nz, 4},       {3, z, -4},     {-3, nz, -4},
        {z, 5, 1},      {nz, -5, 1},    {z, 5, -1},      {nz, -5, -1},      {2, 1, z},      {-2, -1, nz},
        {1e-20f, z, 1}, {z, z, 1e-30f}, {1e30f, z, 1},   {0.3f, -0.4f, 0.5f}, {-8, 0.25f, -0.125f},
        {z, 1, z},      {z, -1, nz},    {1e-8f, 1, z},   {250, -1, 0.001f},
    };
    for (const Vector3& v : directions) {
        const Vector3 want = lookEulerByTheCalls(v);
        const Vector3 got = ParticleSteering::LookEuler(v);
        SCOPED_TRACE(testing::Message() << v.x << ", " << v.y << ", " << v.z);
        // Comparing bits tells 0.0 from -0.0, which a float comparison treats as equal.
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_EQ(std::bit_cast<uint32_t>(got[axis]), std::bit_cast<uint32_t>(want[axis])) << got[axis] << " vs " << want[axis];
    }
}

// The steering step keeps only the direction it faced; the angles read later must be those of
// that direction to the bit, not of whatever velocity the particle has by then.
TEST_F(SteeringTest, HomingFacesTheParticleAlongTheVelocityItGaveIt) {
    handler<EH_HomingTarget>();
    target->targetPoint = {30, 4, 20};
    target->targetingStatus = TargetingStatus::TARGETING;
    launch();
    const Vector3 faced = particle().velocity;
    const auto bits = [](const Vector3& v) {
        return std::array<uint32_t, 3>{std::bit_cast<uint32_t>(v.x), std::bit_cast<uint32_t>(v.y), std::bit_cast<uint32_t>(v.z)};
    };
    EXPECT_EQ(bits(particle().rotation3D()), bits(ParticleSteering::LookEuler(faced)));

    engine::Particle p = particle();
    p.velocity = {-1, 0, 0};  // moved without facing: the angles stay
    ps->setParticle(0, p);
    EXPECT_EQ(bits(particle().rotation3D()), bits(ParticleSteering::LookEuler(faced)));

    // Works on the local copy only. Zero velocity has no direction to face, so FaceVelocity must
    // keep the angles just set.
    p.rotation3D({10, 20, 30});  // set outright, then a still particle is not turned
    p.velocity = {};
    ParticleSteering::FaceVelocity(p);
    EXPECT_EQ(bits(p.rotation3D()), bits(Vector3(10, 20, 30)));
}

// Boomerang flights: out along the aim, a stop at the end of the leg, back to the owner.
#include <algorithm>
#include <memory>

#include "combat/nodes/CombatRoot.h"
#include "combat/projectiles/BoomerangBehaviour.h"
#include "combat/projectiles/EH_Boomerang.h"
#include "combat/projectiles/HomingTargetParticleData.h"
#include "combat/projectiles/Projectile.h"
#include "combat/projectiles/TravelBoomerang.h"
#include "combat/projectiles/WeaponTest.h"
#include "engine/particles/ParticleEventDispatcher.h"
#include "engine/particles/ParticleSystem.h"

namespace combat_test {
namespace {

// At 10 units per second a boomerang covers 0.2 units in a frame of this length, which is what the
// distance and frame-count bounds below are built on.
constexpr float dt = 0.02f;

// Distance in the XZ plane; y is left out, so a body flying higher or lower than the hero's origin
// still measures 0 when it is right above or below it.
float level(const engine::Vector3& a, const engine::Vector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// A hero throwing one boomerang (10 units per second) at an enemy 8 units ahead; every body
// carries a boomerang behaviour.
class BoomerangTest : public WeaponTest {
protected:
    // The defaults mean "did not happen": endedAt stays at -1 when the body has not ended in time,
    // and body stays empty when nothing was thrown, so a test checks those two before it relies on
    // the rest.
    struct Flight {
        engine::Ref<Projectile> body;
        float farthest = 0;      // farthest level distance from the hero
        int stayFrames = 0;      // frames with stay contacts on
        float returnSpeed = 0;   // particle speed on the way back
        float endedAt = -1;      // seconds after the throw
        engine::Vector3 endPoint;
        int reached = 0;
    };

    // Fills the hero and enemy fields that fly() and the tests read, so it has to run first. The
    // travel data is complete before weapon() is handed the prototype. With a range of 3 the turn
    // comes well short of the enemy at 8, so the enemy gives a direction to throw in and does not
    // stop the flight.
    Weapon thrower(double range, double stop, float factorBack, double lifeTime = 2.0) {
        hero = &fighter("Player", 0);
        enemy = &fighter("Enemy", 1, {0, 0, 8});
        auto travel = std::make_shared<TravelBoomerang>();
        travel->boomerangData->rangeMove = RPGValue(range);
        travel->boomerangData->durationStop = RPGValue(stop);
        travel->boomerangData->factorBack = factorBack;
        auto kind = prototype(1);
        kind->data->projectileLifeTime = RPGValue(lifeTime);
        kind->data->travelType = travel;
        Weapon w = weapon(*hero, kind);
        // Get-or-add keeps a body that passes through this event again from collecting a second
        // behaviour.
        w.kind->OnSpawnProjectileEvent([](engine::SceneObject* o) { o->getOrAddComponent<BoomerangBehaviour>(); });
        return w;
    }

    // Throws once and follows the body until it ends (or 3 seconds pass).
    Flight fly(Weapon& w) {
        // Returned as it stands, with an empty body, if no projectile shows up within 50 frames (1
        // second).
        Flight f;
        w.controller->AddTarget(&enemy->sceneObject());
        w.controller->EnableAbility(true);
        for (int i = 0; i < 50 && w.kind->Projectiles().empty(); ++i) step(dt);
        if (w.kind->Projectiles().empty()) return f;
        // A second throw would put another particle in the emitter, and the speed reading below
        // needs a particle count of exactly 1.
        w.controller->EnableAbility(false);  // one throw only
        f.body = w.kind->Projectiles()[0];
        auto* handler = w.kind->Dispatcher()->sceneObject().getComponent<EH_Boomerang>();
        // The listener holds a reference to the local f, so it must be gone before this method
        // returns; the clear() after the loop sees to that. The early return above happens before
        // it is added.
        if (handler) handler->OnReachTarget.add([&f](const engine::ParticleEventInfo&) { ++f.reached; });
        engine::ParticleSystem* ps = w.kind->spawner();
        float previous = 0;
        // Time counts from the frame in which the body was first seen. The body is sampled before
        // the step, so the values belong to the frame just finished.
        for (float t = 0; t < 3; t += dt) {
            Projectile* p = f.body.get();
            const engine::Vector3 at = p->transform().position();
            const float out = level(at, hero->transform().position());
            f.farthest = std::max(f.farthest, out);
            if (p->TriggerOnStay()) ++f.stayFrames;
            // A shrinking distance marks the way back. The 1e-4 margin ignores rounding while the
            // body hangs still, and the count check keeps particle(0) within range once the
            // particle has died. Later frames overwrite the value, so the last reading is the one
            // kept.
            if (out < previous - 1e-4f && ps->particleCount() == 1) f.returnSpeed = ps->particle(0).speed();
            previous = out;
            // The end is noticed before another step can move or switch off the body, so endPoint
            // is where the flight really ended.
            if (p->Ended()) {
                f.endedAt = t;
                f.endPoint = at;
                break;
            }
            step(dt);
        }
        if (handler) handler->OnReachTarget.clear();
        return f;
    }

    // The collision settings every projectile of the weapon shares.
    static bool sharedStay(const Weapon& w) {
        // Reads the setting on the ability type, not on a body, so a test can tell a switch made
        // for one flight from one that leaks into the shared configuration.
        return w.item->abilityType->impactAndCollisionSetUp->collisionConfigure->triggerOnStay;
    }

    Character* hero = nullptr;
    Character* enemy = nullptr;
};

// One row of the flight table; the stay bounds are inclusive frame counts, and returnSpeed is the
// speed expected after factorBack has been applied.
struct FlightCase {
    double stop;
    float factorBack;
    float returnSpeed;
    int minStay, maxStay;
};

class BoomerangFlightTest : public BoomerangTest, public testing::WithParamInterface<FlightCase> {};

// The slowest row takes about 0.3 s out, 0.2 s of stop and 0.3 s back, 0.8 s in all. An end before
// 1.5 s therefore comes from reaching the owner and not from the 2 s lifetime.
TEST_P(BoomerangFlightTest, FliesOutStopsAndComesBackToItsOwnerWhereItEnds) {
    const FlightCase& c = GetParam();
    Weapon w = thrower(3, c.stop, c.factorBack);
    Flight f = fly(w);
    ASSERT_TRUE(f.body);
    // The turn is seen once the leg is flown; the particle has moved on a frame or two by then.
    EXPECT_GE(f.farthest, 3);
    // Three frames of overshoot at 0.2 units each: the limit is 3.6.
    EXPECT_LE(f.farthest, 3 + 3 * 10 * dt);
    // A stop of 0.2 s is 10 frames of 0.02 s, and the table allows one frame either way; without a
    // stop not a single stay frame may appear.
    EXPECT_GE(f.stayFrames, c.minStay);
    EXPECT_LE(f.stayFrames, c.maxStay);
    EXPECT_NEAR(f.returnSpeed, c.returnSpeed, 0.01f);
    ASSERT_GT(f.endedAt, 0) << "the boomerang never came back";
    EXPECT_LT(f.endedAt, 1.5f);  // well before its lifetime
    // Two frames of return travel: 0.8 units at speed 20, 0.4 at speed 10.
    EXPECT_LT(level(f.endPoint, hero->transform().position()), 2 * c.returnSpeed * dt);
    EXPECT_EQ(f.reached, 1);
    EXPECT_FALSE(f.body->TriggerOnStay());
    EXPECT_FALSE(sharedStay(w));
    // Ending and clearing away are separate: the body is switched off and leaves the projectile
    // list by the step after the one in which it ended.
    step(dt);
    EXPECT_FALSE(f.body->sceneObject().activeSelf());
    EXPECT_TRUE(w.kind->Projectiles().empty());
}

INSTANTIATE_TEST_SUITE_P(Stops, BoomerangFlightTest,
                         testing::Values(FlightCase{0.2, 2, 20, 9, 11},  // stands still, returns twice as fast
                                         FlightCase{0.2, 0, 10, 9, 11},  // a factor of 0 keeps the speed
                                         FlightCase{0.0, 1, 10, 0, 0}));  // no stop: straight back

// The leg of 3 units takes 0.3 s, so a lifetime of 0.6 s runs out about 0.3 s into the 5 s stop.
TEST_F(BoomerangTest, StayContactsAreOnlyThisBodysAndEndWithItsFlight) {
    // The lifetime runs out during a long stop: no return step ever switches stay contacts off.
    Weapon w = thrower(3, 5, 1, 0.6);
    w.controller->AddTarget(&enemy->sceneObject());
    w.controller->EnableAbility(true);
    engine::Ref<Projectile> first;
    // Runs until the first body hangs at its turn, for at most 60 frames (1.2 s). The reference is
    // taken once, and throwing stops in that same frame, so the checks below stay with one body.
    for (int i = 0; i < 60 && !(first && first->TriggerOnStay()); ++i) {
        step(dt);
        if (!first && !w.kind->Projectiles().empty()) {
            first = w.kind->Projectiles()[0];
            w.controller->EnableAbility(false);
        }
    }
    ASSERT_TRUE(first);
    ASSERT_TRUE(first->TriggerOnStay());
    // The body's switch is on while the shared one is still off, so other projectiles of this
    // weapon are not affected by the stop.
    EXPECT_FALSE(sharedStay(w));
    for (int i = 0; i < 50 && !first->Ended(); ++i) step(dt);
    ASSERT_TRUE(first->Ended());
    EXPECT_FALSE(first->TriggerOnStay());
    EXPECT_FALSE(sharedStay(w));
}

// The bystander at 3.3 stands just past the turn at 3, within touch of the hanging body. A stop of
// 1 s with 0.25 s between hits leaves room for about four hits; the test asks for at least three
// of 10 each.
TEST_F(BoomerangTest, WhileItHangsAtTheTurnItHitsWhatItTouchesAtEveryInterval) {
    Weapon w = thrower(3, 1.0, 1);
    w.item->abilityType->impactAndCollisionSetUp->impactConfigure->singleImpact = false;  // 0.25 s between hits
    Character& standing = fighter("Enemy", 1, {0, 0, 3.3f});
    w.controller->AddTarget(&enemy->sceneObject());
    w.controller->EnableAbility(true);
    // -1 means not measured yet. The first is taken in the first hanging frame and so includes the
    // hit on the way out; the second is taken in the first frame after hanging.
    double atStop = -1, afterStop = -1;
    for (int i = 0; i < 100 && afterStop < 0; ++i) {
        step(dt);
        // Eleven frames (0.22 s) are enough for the throw; switching off then keeps a second body
        // from mixing its hits into the count.
        if (i == 10) w.controller->EnableAbility(false);
        const bool hanging = !w.kind->Projectiles().empty() && w.kind->Projectiles()[0]->TriggerOnStay();
        if (hanging && atStop < 0) atStop = hp(standing);
        if (!hanging && atStop >= 0) afterStop = hp(standing);
    }
    ASSERT_GE(atStop, 0) << "it never hung at the turn";
    EXPECT_LT(atStop, 100);                 // hit on the way out
    EXPECT_LE(afterStop, atStop - 3 * 10);  // and again and again while hanging
}

// The boomerang handler alone on an emitter, for a particle aimed along +Z.
class BoomerangHandlerTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        owner = &fighter("Player", 0);
        engine::SceneObject& weaponObject = engine::SceneObject::create("Weapon");
        root = &weaponObject.addComponent<CombatRoot>();
        root->Initialization(owner);

        // Created switched off, so that the emitter settings, the birth listener and the handler
        // are all in place before setActive(true) at the end.
        engine::SceneObject& o = engine::SceneObject::create("Dispatcher", false);
        ps = &o.addComponent<engine::ParticleSystem>();
        ps->main.playOnAwake = false;
        // Far longer than any of these tests, so a particle that disappears was removed by the
        // handler and did not simply expire.
        ps->main.startLifetime = 100.0f;
        ps->main.startSpeed = 10.0f;
        ps->main.simulationSpace = engine::SimulationSpace::World;
        // With no rate and no play on awake, particles come from the tests' own emit(1) calls.
        ps->emission.rateOverTime = 0.0f;
        ps->shape.enabled = false;
        auto& dispatcher = o.addComponent<engine::ParticleEventDispatcher>();
        aim->targetPoint = {0, 0, 1};
        aim->targetingStatus = TargetingStatus::TARGETING;
        // Gives a newborn particle its aim under the "Target" key. All particles share the one aim
        // object.
        dispatcher.birthEvent.add([this](const engine::ParticleEventInfo& info) {
            info.dispatcher->setClientData(info.particleId, "Target", aim);
        });
        handler = &o.addComponent<EH_Boomerang>();
        handler->CombatRoot = root;
        // One unit at speed 10 is flown in 0.1 s, or five frames, and without a stop the return
        // follows at once.
        handler->data->rangeMove = RPGValue(1.0);
        handler->data->durationStop = RPGValue(0.0);
        handler->OnReachTarget.add([this](const engine::ParticleEventInfo& info) {
            ++reached;
            // Converted to world space, so the point can be compared with the owner's position
            // even when the emitter simulates in local space.
            reachedAt = info.dispatcher->particleToWorld(info.particle.position);
        });
        o.setActive(true);
    }

    Character* owner = nullptr;
    CombatRoot* root = nullptr;
    engine::ParticleSystem* ps = nullptr;
    EH_Boomerang* handler = nullptr;
    std::shared_ptr<HomingTargetParticleData> aim = std::make_shared<HomingTargetParticleData>();
    int reached = 0;
    engine::Vector3 reachedAt;
};

// At 0.16 s the particle is about three frames into its return and not yet home, so its end can be
// put down to the missing owner. Being killed must not count as an arrival, hence reached stays 0.
TEST_F(BoomerangHandlerTest, AParticleWhoseOwnerIsGoneOnTheWayBackIsKilled) {
    ps->emit(1);
    stepSeconds(0.16f, dt);  // past the turn, on the way back
    ASSERT_EQ(ps->particleCount(), 1);
    ASSERT_LT(ps->particle(0).velocity.z, 0);
    engine::Object::destroy(&owner->sceneObject());
    stepFrames(2, dt);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(reached, 0);
}

// The owner steps aside just after the turn. A return fixed on the throwing point would keep x at
// 0; the velocity must bend towards positive x while its size stays at 10 and it remains level.
TEST_F(BoomerangHandlerTest, TheReturnHeadsForWhereTheOwnerIsNow) {
    ps->emit(1);
    stepSeconds(0.12f, dt);
    owner->transform().position({3, 0, 1});
    step(dt);
    ASSERT_EQ(ps->particleCount(), 1);
    const engine::Vector3 v = ps->particle(0).velocity;
    EXPECT_GT(v.x, 0);
    EXPECT_NEAR(v.magnitude(), 10, 1e-3f);
    EXPECT_FLOAT_EQ(v.y, 0);
}

// The emitter sits 5 units from the owner, so mixing up local and world positions would send the
// particle to a point about 5 units off, far outside the 0.5 allowed.
TEST_F(BoomerangHandlerTest, ALocalSpaceEmitterBringsItBackToTheOwnerToo) {
    ps->main.simulationSpace = engine::SimulationSpace::Local;
    ps->transform().position({5, 0, 0});
    ps->emit(1);
    step(dt);
    // Makes sure a particle exists, since the loop below would also finish at once if none had
    // been emitted.
    ASSERT_EQ(ps->particleCount(), 1);
    for (int i = 0; i < 100 && ps->particleCount() > 0; ++i) step(dt);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(reached, 1);
    EXPECT_LT(level(reachedAt, owner->transform().position()), 0.5f);
}

}  // namespace
}  // namespace combat_test

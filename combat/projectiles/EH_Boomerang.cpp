/*
 * Runs each particle through the states in its "BoomerangMove" record: outbound while back is
 * false, stopped while timeStop is above 0, then homing on the owner. Birth() creates the record
 * and sets the launch direction; UpdateMove() advances it every step and hands the return to
 * MoveToTarget(). A particle without the record is left alone. workParticle is scratch space
 * shared by these methods: it is loaded from the event, and changes take effect once setParticle
 * writes them back.
 */
#include "combat/projectiles/EH_Boomerang.h"

#include "combat/fighter/Character.h"
#include "combat/nodes/CombatRoot.h"
#include "combat/projectiles/BoomerangBehaviour.h"
#include "combat/projectiles/HomingTargetParticleData.h"
#include "combat/projectiles/ParticleSteering.h"
#include "data/stats/StatHolder.h"
#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

ENGINE_KIND(EH_Boomerang);

using engine::Vector3;

namespace {

// Falls back to the root's own stats when it has no original root; a null root gives null stats.
IStatContainer* OriginalStats(CombatRoot* root) {
    if (!root) return nullptr;
    CombatRoot* original = root->OriginalCombatRoot();
    return original ? original->StatHolder() : root->StatHolder();
}

// The owner's position where the particles live: an emitter simulating in local space keeps
// positions and velocities in its dispatcher's space.
Vector3 OwnerPoint(const engine::ParticleEventInfo& info, const Character& owner) {
    const Vector3 at = owner.transform().position();
    if (info.system->main.simulationSpace == engine::SimulationSpace::Local)
        return info.dispatcher->transform().inverseTransformPoint(at);
    return at;
}

}  // namespace

// Without a dispatcher on this object nothing is registered, and the particles fly as they were
// emitted.
void EH_Boomerang::onCreate() {
    auto* d = getComponent<engine::ParticleEventDispatcher>();
    if (!d) return;
    // One walk over the emitter's particles per step.
    d->addStepTrigger([this, d](engine::ParticleSystem& s) { d->eachLive(s, *this, [this](const auto& info) { UpdateMove(info); }); },
                      this, true);
    d->birthEvent.add(this, &EH_Boomerang::Birth);
}

template <class F>
void EH_Boomerang::ForEachBehaviour(const engine::ParticleEventInfo& info, F&& f) {
    for (engine::SceneObject* o : info.dispatcher->attachments(info.particleId))
        if (auto* b = o->getComponentInChildren<BoomerangBehaviour>(true)) f(*b);
}

void EH_Boomerang::Birth(const engine::ParticleEventInfo& info) {
    // Stored before the target check below, so a particle that was never aimed still flies its leg
    // and turns back, at the velocity it was emitted with.
    info.dispatcher->setClientData(info.particleId, "BoomerangMove", std::make_shared<BoomerangMovedData>());
    auto* t = info.dispatcher->clientDataAt<HomingTargetParticleData>(info.index, "Target");
    if (!t || t->targetingStatus == TargetingStatus::NONE) return;
    workParticle = info.particle;
    // The target point serves as a direction. Height is cleared after scaling: (0, 0.6, 0.8) at
    // speed 10 gives (0, 6, 8), then (0, 0, 8).
    workParticle.velocity = (t->targetPoint + offset).normalized() * workParticle.speed();
    workParticle.velocity.y = 0;
    info.system->setParticle(info.index, workParticle);
}

void EH_Boomerang::UpdateMove(const engine::ParticleEventInfo& info) {
    auto* move = info.dispatcher->clientDataAt<BoomerangMovedData>(info.index, "BoomerangMove");
    if (!move) return;
    const float dt = engine::Time::deltaTime();
    IStatContainer* stats = OriginalStats(CombatRoot.get());
    workParticle = info.particle;

    if (!move->back) {
        // The leg is summed from speed and time, not measured from the launch point: speed 10 over
        // 0.02 seconds adds 0.2.
        move->distance += workParticle.speed() * dt;
        if (data->rangeMove.GetValue(stats) <= move->distance) {
            move->back = true;
            move->timeStop = static_cast<float>(data->durationStop.GetValue(stats));
            // Saved before the stop sets the velocity to zero, because the speed after the stop is
            // taken from it.
            move->cacheSpeed = workParticle.velocity;
            const float stop = move->timeStop;
            ForEachBehaviour(info, [&](BoomerangBehaviour& b) {
                b.StopState(stop);
                if (stop <= 0) b.StartBack();  // no stop at all: the return starts at once
            });
        }
        return;
    }
    if (move->timeStop > 0) {
        move->timeStop -= dt;
        workParticle.velocity = Vector3::zero();
        if (move->timeStop <= 0) {
            const float f = data->factorBack > 0 ? data->factorBack : 1.0f;
            // This still points outward: (8, 0, 0) with a factor of 1.5 becomes (12, 0, 0).
            // MoveToTarget() turns it towards the owner on a later step and keeps the speed of 12.
            workParticle.velocity = move->cacheSpeed * f;
            ForEachBehaviour(info, [](BoomerangBehaviour& b) { b.StartBack(); });
        }
        move->countMode += 1;
        if (move->countMode < data->countMove) {
            move->back = false;
            // Starting below zero doubles the leg: with a range of 6 the count runs from -6 to 6,
            // so the particle covers 12 units, enough to come back and fly as far on the other
            // side.
            move->distance = -static_cast<float>(data->rangeMove.GetValue(stats));
            Character* owner = CombatRoot ? CombatRoot->Owner() : nullptr;
            if (owner) {
                Vector3 toOwner = OwnerPoint(info, *owner) - workParticle.position;
                toOwner.y = 0;
                workParticle.velocity = toOwner.normalized() * move->cacheSpeed.magnitude();
            }
            move->timeStop = 0;
        }
        info.system->setParticle(info.index, workParticle);
        return;
    }
    MoveToTarget(info);
}

void EH_Boomerang::MoveToTarget(const engine::ParticleEventInfo& info) {
    const float dt = engine::Time::deltaTime();
    workParticle = info.particle;
    Character* owner = CombatRoot ? CombatRoot->Owner() : nullptr;
    if (!owner) {
        ParticleSteering::Kill(workParticle);
        info.system->setParticle(info.index, workParticle);
        return;
    }
    const Vector3 home = OwnerPoint(info, *owner);
    Vector3 dir = home - workParticle.position;
    dir.y = 0;
    const float speed = workParticle.speed();
    // The direction is taken afresh each step, so the particle follows a moving owner; the speed
    // stays the same.
    workParticle.velocity = dir.normalized() * speed;
    ParticleSteering::FaceVelocity(workParticle);
    // Arrival means that the owner is within this step's travel, which keeps a fast particle from
    // jumping past: at speed 10 and 0.02 seconds that is 0.2 units.
    if (ParticleSteering::LevelDistance(workParticle.position, home) <= speed * dt) {
        ParticleSteering::Kill(workParticle);
        // Listeners run before the killed particle is written back below.
        OnReachTarget(info);
    }
    info.system->setParticle(info.index, workParticle);
}

void EH_Boomerang::describe(engine::FieldList<EH_Boomerang>& f) {
    f.field("data", &EH_Boomerang::data);
    f.field("offset", &EH_Boomerang::offset);
}

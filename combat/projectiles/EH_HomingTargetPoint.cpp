/*
 * Homes particles on the point in their "Target" record. onCreate hooks Birth and MoveToTarget
 * into the dispatcher; Birth hands out the manual record and may place the particle at once, and
 * MoveToTarget then steers it on each step. Both edit workParticle, one scratch copy for the whole
 * handler, and a change counts only once setParticle writes it back. The record under "Angle"
 * carries turn state between frames.
 */
#include "combat/projectiles/EH_HomingTargetPoint.h"

#include <algorithm>

#include "combat/projectiles/HomingTargetParticleData.h"
#include "combat/projectiles/ParticleSteering.h"
#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"
#include "engine/math/Math.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/time/Time.h"

ENGINE_KIND(EH_HomingTargetPoint);

using engine::Vector3;

// Registers also with a manual target, so that the manual record is handed out at birth.
void EH_HomingTargetPoint::onCreate() {
    auto* d = getComponent<engine::ParticleEventDispatcher>();
    if (!d) return;
    // One walk over the emitter's particles per step.
    d->addStepTrigger([this, d](engine::ParticleSystem& s) { d->eachLive(s, *this, [this](const auto& info) { MoveToTarget(info); }); },
                      this, true);
    d->birthEvent.add(this, &EH_HomingTargetPoint::Birth);
}

void EH_HomingTargetPoint::Birth(const engine::ParticleEventInfo& info) {
    const HomingPointData& h = *homingData;
    // This comes before the lookup below, so the manual record is already found at birth. Each
    // particle gets the same object, so changing its targetPoint redirects them all.
    if (h.isManualTarget && h.manualTarget) info.dispatcher->setClientData(info.particleId, "Target", h.manualTarget);
    if (!h.instantPosition) return;
    auto* t = info.dispatcher->clientDataAt<HomingTargetParticleData>(info.index, "Target");
    if (!t) return;
    workParticle = info.particle;
    if (t->targetingStatus == TargetingStatus::MISSING) {
        ParticleSteering::Kill(workParticle);
    } else {
        workParticle.position = t->targetPoint;
        if (h.killParticleOnReachTarget) ParticleSteering::Kill(workParticle);
    }
    info.system->setParticle(info.index, workParticle);
}

void EH_HomingTargetPoint::MoveToTarget(const engine::ParticleEventInfo& info) {
    const HomingPointData& h = *homingData;
    const float dt = engine::Time::deltaTime();
    workParticle = info.particle;
    auto* t = info.dispatcher->clientDataAt<HomingTargetParticleData>(info.index, "Target");
    if (!t || t->targetingStatus == TargetingStatus::MISSING) {
        ParticleSteering::Kill(workParticle);
        info.system->setParticle(info.index, workParticle);
        return;
    }
    // Placing repeats on every step, so the particle follows a point that moves; offsetTarget is
    // not added on this path.
    if (h.instantPosition) {
        workParticle.velocity = Vector3::zero();
        workParticle.position = t->targetPoint;
        info.system->setParticle(info.index, workParticle);
        return;
    }

    const Vector3 aim = t->targetPoint + h.offsetTarget;
    const Vector3 dir = (aim - workParticle.position).normalized();
    const Vector3 v = workParticle.velocity.normalized();
    const float s = h.customHomingSpeed ? static_cast<float>(h.customHomingSpeedValue.constantValue) : workParticle.speed();
    // One maximum serves all particles of this handler: a fast particle raises the speed of the
    // others, and the zero velocity of a stopped one does not lower it.
    maxSpeed = std::max(maxSpeed, s);
    const float a = ParticleSteering::AngleBetween(dir, workParticle.velocity);

    auto* record = info.dispatcher->clientDataAt<ParticleRotateData>(info.index, "Angle");
    std::shared_ptr<ParticleRotateData> fresh;
    if (!record) {
        // fresh owns the new record while record points into it, so it must stay in scope for the
        // rest of the step.
        fresh = std::make_shared<ParticleRotateData>();
        record = fresh.get();
    }
    if (record->angle <= 0 && fresh) info.dispatcher->setClientData(info.particleId, "Angle", fresh);
    record->angle += h.angleChangingSpeed * engine::math::Deg2Rad * dt;

    if (record->angle >= h.limitAngle && h.killParticleOnReachTarget) {
        ParticleSteering::Kill(workParticle);
        OnReachTarget(info);
        info.system->setParticle(info.index, workParticle);
        return;
    }

    // With maxSpeed 10 and minSpeed 0.5, flying at 90 degrees to the aim gives 10 × (1 + 0.5 ×
    // −0.5) = 7.5.
    const float m = maxSpeed * (1 + (1 - h.minSpeed) * (a / -180.0f));
    // Reach is one frame's travel, 0.2 units at m = 10 and dt = 0.02; with a smaller reach the
    // particle could jump past the point.
    if (Vector3::distance(workParticle.position, aim) <= m * dt) {
        workParticle.velocity = Vector3::zero();
        if (!record->reached) {
            record->reached = true;
            workParticle.remainingLifetime -= h.lostLifeTimeReachTarget;
        }
        if (h.killParticleOnReachTarget) ParticleSteering::Kill(workParticle);
        // Both signals lie outside the reached check, so they fire again on each step that ends up
        // here.
        OnReachTarget(info);
        OnReachTargetPoint(workParticle.position);
    } else {
        workParticle.velocity =
            ParticleSteering::RotateTowards(v, dir, h.angleChangingSpeed * engine::math::Deg2Rad * dt).normalized() * m;
        ParticleSteering::FaceVelocity(workParticle);
    }
    info.system->setParticle(info.index, workParticle);
}

void EH_HomingTargetPoint::describe(engine::FieldList<EH_HomingTargetPoint>& f) {
    f.field("homingData", &EH_HomingTargetPoint::homingData);
    f.field("maxSpeed", &EH_HomingTargetPoint::maxSpeed);
}

/*
 * Steers particles towards the target in their "Target" record. Birth() gives each one an "Angle"
 * record with its turning speed and can place it on the target at once; MoveToTarget() then runs
 * every step, first settling lost targets, then refreshing the aim point, turning the velocity and
 * testing for arrival. Settings are read from homingData on each call, so changes to it act on
 * particles already in flight. maxSpeed belongs to the handler and is shared by its particles.
 */
#include "combat/projectiles/EH_HomingTarget.h"

#include <algorithm>

#include "combat/projectiles/HomingTargetParticleData.h"
#include "combat/projectiles/ParticleSteering.h"
#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"
#include "engine/math/Math.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

ENGINE_KIND(EH_HomingTarget);

using engine::Vector3;

void EH_HomingTarget::onCreate() {
    auto* d = getComponent<engine::ParticleEventDispatcher>();
    if (!d) return;
    // One walk over the emitter's particles per step.
    d->addStepTrigger([this, d](engine::ParticleSystem& s) { d->eachLive(s, *this, [this](const auto& info) { MoveToTarget(info); }); },
                      this, true);
    d->birthEvent.add(this, &EH_HomingTarget::Birth);
}

void EH_HomingTarget::Birth(const engine::ParticleEventInfo& info) {
    const HomingTargetData& h = *homingData;
    // Sets the flag that the instant placement below reads; MoveToTarget() reads the setting
    // itself.
    IsKillOnReachTarget(h.killParticleOnReachTarget);
    auto record = std::make_shared<ParticleRotateData>();
    record->currentAngleSpeed = h.angleChangingSpeed;
    info.dispatcher->setClientData(info.particleId, "Angle", record);

    if (!h.instantPosition) return;
    auto* t = info.dispatcher->clientDataAt<HomingTargetParticleData>(info.index, "Target");
    if (!t) return;
    workParticle = info.particle;
    // A lost target gives no place to jump to, so the particle is either killed or left where it
    // was emitted.
    if (t->targetingStatus == TargetingStatus::MISSING) {
        if (!h.killParticleOnLostTarget) return;
        ParticleSteering::Kill(workParticle);
    } else {
        // Without a target object the stored point is used as it is.
        if (t->target) t->targetPoint = t->target->transform().position() + h.offsetTarget;
        workParticle.position = t->targetPoint;
        if (IsKillOnReachTarget()) ParticleSteering::Kill(workParticle);
    }
    info.system->setParticle(info.index, workParticle);
}

void EH_HomingTarget::MoveToTarget(const engine::ParticleEventInfo& info) {
    const HomingTargetData& h = *homingData;
    auto* t = info.dispatcher->clientDataAt<HomingTargetParticleData>(info.index, "Target");
    if (!t) return;
    const float dt = engine::Time::deltaTime();
    workParticle = info.particle;

    // This covers particles that were never aimed as well as those whose target was lost; the kill
    // applies to lost ones only. With tryHomingOnMissing they go on towards the last stored point.
    if (t->targetingStatus != TargetingStatus::TARGETING) {
        if (t->targetingStatus == TargetingStatus::MISSING && h.killParticleOnLostTarget) {
            ParticleSteering::Kill(workParticle);
            info.system->setParticle(info.index, workParticle);
        }
        if (!h.tryHomingOnMissing) return;
    }

    if (h.updateTargetContinuous) {
        currentDuration -= dt;
        if (currentDuration <= 0) {
            currentDuration = h.updateInterval;
            if (t->target) t->targetPoint = t->target->transform().position() + h.offsetTarget;
        }
    }

    Vector3 point = t->targetPoint;
    // In local simulation the particle's position is relative to the dispatcher, so the point must
    // be brought into the same space before the two are subtracted.
    if (info.system->main.simulationSpace == engine::SimulationSpace::Local)
        point = info.dispatcher->transform().inverseTransformPoint(point);

    const Vector3 dir = (point + h.offsetTarget - workParticle.position).normalized();
    const Vector3 v = workParticle.velocity.normalized();
    const float s = h.customHomingSpeed ? static_cast<float>(h.customHomingSpeedValue.constantValue) : workParticle.speed();
    // Turning slows the particle below, and that lower speed is what the next step reads. Working
    // from the highest speed seen lets it regain its pace once it faces the target.
    maxSpeed = std::max(maxSpeed, s);

    auto* record = info.dispatcher->clientDataAt<ParticleRotateData>(info.index, "Angle");
    std::shared_ptr<ParticleRotateData> fresh;
    // A stand-by record keeps the arithmetic below working; it is stored on the particle only when
    // the tracing angle is limited, otherwise it lasts for this step.
    if (!record) {
        fresh = std::make_shared<ParticleRotateData>();
        record = fresh.get();
    }
    record->currentAngleSpeed += h.accelerationAngle * dt;

    const float a = ParticleSteering::AngleBetween(dir, workParticle.velocity);
    float turnRate = record->angle / 10 + record->currentAngleSpeed;
    if (h.limitTracingAngle) {
        if (record->angle <= 0 && fresh) info.dispatcher->setClientData(info.particleId, "Angle", fresh);
        // Adds the configured turning speed in radians, not the turn really made: a speed of 90
        // adds about 1.57 per second. At limitAngle the turn rate drops to 0 and the particle
        // keeps its heading, unless tracing is instant.
        record->angle += h.angleChangingSpeed * engine::math::Deg2Rad * dt;
        if (record->angle >= h.limitAngle) turnRate = 0;
    }

    // Speed falls as the heading turns away from the target. With maxSpeed 10 and minSpeed 0.4, an
    // angle of 0 gives 10, 90 gives 7 and 180 gives 4.
    const float m = maxSpeed * (1 + (1 - h.minSpeed) * (a / -180.0f));
    // Instant tracing ignores the turn rate. Otherwise the turn is scaled by frame time: a rate of
    // 180 over 0.02 seconds is 3.6 degrees, passed in radians.
    if (h.instantTracingAngle)
        workParticle.velocity = dir * m;
    else
        workParticle.velocity =
            ParticleSteering::RotateTowards(v, dir, turnRate * engine::math::Deg2Rad * dt).normalized() * m;
    ParticleSteering::FaceVelocity(workParticle);

    if (Vector3::distance(workParticle.position, point + h.offsetTarget) <= m * dt) {
        // A particle that survives arrival starts its next approach at the configured turning
        // speed, without the acceleration gathered so far.
        record->currentAngleSpeed = h.angleChangingSpeed;
        if (h.killParticleOnReachTarget) ParticleSteering::Kill(workParticle);
        OnReachTarget(info);
    }
    info.system->setParticle(info.index, workParticle);
}

void EH_HomingTarget::describe(engine::FieldList<EH_HomingTarget>& f) {
    f.field("homingData", &EH_HomingTarget::homingData);
    // The described value is a starting floor, since MoveToTarget() raises it whenever a particle
    // is faster.
    f.field("maxSpeed", &EH_HomingTarget::maxSpeed);
}

/*
 * Redirects a particle once, at birth, keeping its emitted speed; no per-step work follows.
 */
#include "combat/projectiles/EH_ForwardToTarget.h"

#include "combat/projectiles/HomingTargetParticleData.h"
#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"
#include "engine/particles/ParticleSystem.h"

ENGINE_KIND(EH_ForwardToTarget);

void EH_ForwardToTarget::onCreate() {
    if (auto* d = getComponent<engine::ParticleEventDispatcher>()) d->birthEvent.add(this, &EH_ForwardToTarget::Birth);
}

void EH_ForwardToTarget::Birth(const engine::ParticleEventInfo& info) {
    auto* target = info.dispatcher->clientDataAt<HomingTargetParticleData>(info.index, "Target");
    if (!target || target->targetingStatus == TargetingStatus::NONE) return;
    engine::Particle p = info.particle;
    // With no offset, a target point of (0, 0, 5) and a speed of 12 give (0, 0, 12): its length
    // does not matter. The change is made on a copy, so setParticle has to write it back.
    p.velocity = (target->targetPoint + offset).normalized() * p.speed();
    info.system->setParticle(info.index, p);
}

void EH_ForwardToTarget::describe(engine::FieldList<EH_ForwardToTarget>& f) { f.field("offset", &EH_ForwardToTarget::offset); }

/*
 * Describes the aim record's fields; HealthBehavior is included because the header only declares
 * it, while its Ref is described here.
 */
#include "combat/projectiles/HomingTargetParticleData.h"

#include "combat/nodes/HealthBehavior.h"
#include "engine/data/Fields.h"

void HomingTargetParticleData::describe(engine::FieldList<HomingTargetParticleData>& f) {
    f.field("targetPoint", &HomingTargetParticleData::targetPoint);
    f.field("target", &HomingTargetParticleData::target);
    f.field("targetHealth", &HomingTargetParticleData::targetHealth);
    f.field("targetingStatus", &HomingTargetParticleData::targetingStatus);
}

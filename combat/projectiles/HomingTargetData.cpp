/*
 * Lists the settings of target homing under names equal to their members; a new setting has to be
 * added here as well to be described.
 */
#include "combat/projectiles/HomingTargetData.h"

#include "engine/data/Fields.h"

void HomingTargetData::describe(engine::FieldList<HomingTargetData>& f) {
    f.field("instantPosition", &HomingTargetData::instantPosition);
    f.field("offsetTarget", &HomingTargetData::offsetTarget);
    f.field("instantTracingAngle", &HomingTargetData::instantTracingAngle);
    f.field("angleChangingSpeed", &HomingTargetData::angleChangingSpeed);
    f.field("accelerationAngle", &HomingTargetData::accelerationAngle);
    // By the speed formula of EH_HomingTarget, a minSpeed of 0.25 with maxSpeed 8 gives 5 when
    // flying sideways to the target and 2 when flying away; the default of 1 keeps the speed the
    // same at every angle.
    f.field("minSpeed", &HomingTargetData::minSpeed);
    f.field("limitTracingAngle", &HomingTargetData::limitTracingAngle);
    f.field("limitAngle", &HomingTargetData::limitAngle);
    f.field("killParticleOnReachTarget", &HomingTargetData::killParticleOnReachTarget);
    f.field("killParticleOnLostTarget", &HomingTargetData::killParticleOnLostTarget);
    f.field("customHomingSpeed", &HomingTargetData::customHomingSpeed);
    f.field("customHomingSpeedValue", &HomingTargetData::customHomingSpeedValue);
    f.field("tryHomingOnMissing", &HomingTargetData::tryHomingOnMissing);
    f.field("updateTargetContinuous", &HomingTargetData::updateTargetContinuous);
    f.field("updateInterval", &HomingTargetData::updateInterval);
}

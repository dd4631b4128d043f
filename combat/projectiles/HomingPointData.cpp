/*
 * Lists the settings of point homing under names equal to their members, so renaming one here
 * changes the name it is described by.
 */
#include "combat/projectiles/HomingPointData.h"

#include "engine/data/Fields.h"

void HomingPointData::describe(engine::FieldList<HomingPointData>& f) {
    f.field("instantPosition", &HomingPointData::instantPosition);
    f.field("offsetTarget", &HomingPointData::offsetTarget);
    f.field("isManualTarget", &HomingPointData::isManualTarget);
    f.field("manualTarget", &HomingPointData::manualTarget);
    f.field("angleChangingSpeed", &HomingPointData::angleChangingSpeed);
    f.field("minSpeed", &HomingPointData::minSpeed);
    f.field("killParticleOnReachTarget", &HomingPointData::killParticleOnReachTarget);
    f.field("limitAngle", &HomingPointData::limitAngle);
    // This flag decides whether customHomingSpeedValue is used at all; when it is off,
    // EH_HomingTargetPoint takes the particle's own speed.
    f.field("customHomingSpeed", &HomingPointData::customHomingSpeed);
    f.field("customHomingSpeedValue", &HomingPointData::customHomingSpeedValue);
    f.field("lostLifeTimeReachTarget", &HomingPointData::lostLifeTimeReachTarget);
}

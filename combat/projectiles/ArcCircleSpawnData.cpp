/*
 * Pairs each burst and arc setting with its name in the field list; the name is a separate string,
 * so renaming a member does not change it.
 */
#include "combat/projectiles/ArcCircleSpawnData.h"

#include "engine/data/Fields.h"

void ArcCircleSpawnData::describe(engine::FieldList<ArcCircleSpawnData>& f) {
    f.field("burstCountBinding", &ArcCircleSpawnData::burstCountBinding);
    f.field("burstCountValue", &ArcCircleSpawnData::burstCountValue);
    f.field("burstCycleBinding", &ArcCircleSpawnData::burstCycleBinding);
    f.field("burstCycleValue", &ArcCircleSpawnData::burstCycleValue);
    f.field("angleSpread", &ArcCircleSpawnData::angleSpread);
}

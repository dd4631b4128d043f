/*
 * Names the flight settings for the field list; their evaluation is left to the code that steers
 * the particles.
 */
#include "combat/projectiles/BoomerangData.h"

#include "engine/data/Fields.h"

void BoomerangData::describe(engine::FieldList<BoomerangData>& f) {
    f.field("rangeMove", &BoomerangData::rangeMove);
    f.field("durationStop", &BoomerangData::durationStop);
    f.field("countMove", &BoomerangData::countMove);
    f.field("factorBack", &BoomerangData::factorBack);
}

/*
 * Adds one described field to the attached travel and inherits both set-up steps unchanged.
 */
#include "combat/projectiles/TravelSpiral.h"

#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"

ENGINE_KIND(TravelSpiral);

void TravelSpiral::describe(engine::FieldList<TravelSpiral>& f) {
    f.base<TravelProjectileControllerAttachSpawner>();
    f.field("spiralPower", &TravelSpiral::spiralPower);
}

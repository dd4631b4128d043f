/*
 * Describes the base fields plus alignmentDirection, the value that the AlignmentDirection()
 * override returns.
 */
#include "combat/projectiles/NoTravel.h"

#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"

ENGINE_KIND(NoTravel);

void NoTravel::describe(engine::FieldList<NoTravel>& f) {
    f.base<TravelProjectileController>();
    f.field("alignmentDirection", &NoTravel::alignmentDirection);
}

/*
 * Registers the travel and describes the base's fields, adding none of its own.
 */
#include "combat/projectiles/ForwardTravel.h"

#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"

ENGINE_KIND(ForwardTravel);

void ForwardTravel::describe(engine::FieldList<ForwardTravel>& f) { f.base<TravelProjectileControllerAttachSpawner>(); }

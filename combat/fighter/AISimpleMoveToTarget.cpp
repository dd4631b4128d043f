/*
 * Lists the step's settings after those of its base, so authored values have fields to go to; no
 * behaviour is attached to them here.
 */
#include "combat/fighter/AISimpleMoveToTarget.h"

#include "engine/data/Kinds.h"

void AISimpleMoveToTarget::describe(engine::FieldList<AISimpleMoveToTarget>& f) {
    f.base<CharacterBaseComponent>();
    f.field("attack", &AISimpleMoveToTarget::attack);
    f.field("cooldown", &AISimpleMoveToTarget::cooldown);
    f.field("distanceCheck", &AISimpleMoveToTarget::distanceCheck);
    f.field("stayOnDistance", &AISimpleMoveToTarget::stayOnDistance);
}

ENGINE_KIND(AISimpleMoveToTarget);

/*
 * Exposes the stored position and reward as data fields, which RaiseBusEvent later sends.
 */
#include "home/SharedClaimRewardEvent.h"

#include "engine/data/Kinds.h"

void SharedClaimRewardEvent::describe(engine::FieldList<SharedClaimRewardEvent>& f) {
    f.field("position", &SharedClaimRewardEvent::position);
    f.field("reward", &SharedClaimRewardEvent::reward);
}

ENGINE_KIND(SharedClaimRewardEvent);

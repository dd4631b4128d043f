#pragma once
// Action of an enemy brain kept for authored brains: nothing happens beyond the base entry;
// walking is the simple brain's and the movement module's work.

#include "engine/data/Fields.h"
#include "engine/fsm/DecisionAction.h"

class AIMoveToTarget : public engine::DecisionAction {
public:
    static void describe(engine::FieldList<AIMoveToTarget>&) {}
};

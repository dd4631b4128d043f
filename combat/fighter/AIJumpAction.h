#pragma once
// Action of an enemy brain kept for authored brains: nothing happens beyond the base entry,
// and the end of a jump has no step of its own.

#include "engine/data/Fields.h"
#include "engine/fsm/DecisionAction.h"

class AIJumpAction : public engine::DecisionAction {
public:
    float delayJump = 0;

    void OnJumpComplete() {}

    static void describe(engine::FieldList<AIJumpAction>& f);
};

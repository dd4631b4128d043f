/*
 * Carries delayJump as authored data and registers the kind.
 */
#include "combat/fighter/AIJumpAction.h"

#include "engine/data/Kinds.h"

void AIJumpAction::describe(engine::FieldList<AIJumpAction>& f) { f.field("delayJump", &AIJumpAction::delayJump); }

ENGINE_KIND(AIJumpAction);

/*
 * Registers the component and describes its base's fields to content.
 */
#include "framework/ui/FeedBackAction.h"

#include "engine/data/Kinds.h"

void FeedBackAction::describe(engine::FieldList<FeedBackAction>& f) { f.base<TimeControlBehavior>(); }

ENGINE_KIND(FeedBackAction);

/*
 * Registers the component's kind and exposes its enable and disable events as data fields.
 */
#include "home/EventMonobehavior.h"

#include "engine/data/Kinds.h"

void EventMonobehavior::describe(engine::FieldList<EventMonobehavior>& f) {
    f.field("onEnableEvent", &EventMonobehavior::onEnableEvent);
    f.field("onDisableEvent", &EventMonobehavior::onDisableEvent);
}

ENGINE_KIND(EventMonobehavior);

/*
 * Turns a playing step into one NamedGameEvent on the event bus, ignoring the position and
 * intensity it is played with.
 */
#include "combat/actions/RaiseGameEvent.h"

#include "combat/actions/NamedGameEvent.h"
#include "engine/core/EventBus.h"
#include "engine/data/Kinds.h"

void RaiseGameEvent::CustomPlayFeedback(const engine::Vector3&, float) {
    NamedGameEvent event;
    event.EventName = gameEvent;
    engine::EventBus::Raise(event);
}

void RaiseGameEvent::describe(engine::FieldList<RaiseGameEvent>& f) {
    f.base<GameAction>();
    f.field("gameEvent", &RaiseGameEvent::gameEvent);
}

ENGINE_KIND(RaiseGameEvent);

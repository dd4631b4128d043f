/*
 * Forwards each shared event to the wired event at the same index, keeping a record per
 * subscription so that disabling removes exactly what enabling added.
 */
#include "framework/ui/MonitorEventRaise.h"

#include "engine/data/Kinds.h"

void MonitorEventRaise::onEnable() {
    if (eventMonitor.empty()) return;
    actions.clear();
    for (size_t i = 0; i < eventMonitor.size(); ++i) {
        Subscription s;
        s.event = eventMonitor[i];
        if (engine::SharedEvent<>* e = s.event.get())
            s.connection = e->raised.add([this, i] {
                // The wired list is looked up when the event is raised, so its length may change
                // after enabling.
                if (i < OnEventRaise.size()) OnEventRaise[i].invoke();
            });
        // Recorded even without an event, which keeps indexes aligned with eventMonitor.
        actions.push_back(s);
    }
}

void MonitorEventRaise::onDisable() {
    while (!actions.empty()) {
        const Subscription& s = actions.back();
        if (engine::SharedEvent<>* e = s.event.get())
            if (s.connection) e->raised.remove(s.connection);
        actions.pop_back();
    }
}

void MonitorEventRaise::describe(engine::FieldList<MonitorEventRaise>& f) {
    f.field("eventMonitor", &MonitorEventRaise::eventMonitor);
}

ENGINE_KIND(MonitorEventRaise);

#pragma once
// Bridges shared events to wired events: while enabled, raising eventMonitor[i] raises
// OnEventRaise[i]. Subscriptions are made on enable and undone on disable, so enabling
// again never doubles them. An empty entry of eventMonitor keeps its index with no
// subscription; an OnEventRaise list shorter than eventMonitor leaves the extra events
// without effect.
//
// TEvent is the parameterless shared event asset: it offers `raised`, an engine::Signal<>
// that its raise invokes.

#include <vector>

#include "engine/core/Signal.h"
#include "engine/scene/Component.h"

template <class TEvent>
class MonitorEventRaise : public engine::Component {
public:
    struct Subscription {
        engine::Ref<TEvent> event;  // the event it was made on, even if the list changes later
        engine::Connection connection;
    };

    std::vector<engine::Ref<TEvent>> eventMonitor;
    std::vector<engine::WiredEvent<>> OnEventRaise;
    std::vector<Subscription> actions;  // one per entry of eventMonitor, by index

    void onEnable() override {
        if (eventMonitor.empty()) return;
        actions.clear();
        for (size_t i = 0; i < eventMonitor.size(); ++i) {
            Subscription s;
            s.event = eventMonitor[i];
            if (TEvent* e = s.event.get())
                s.connection = e->raised.add([this, i] {
                    if (i < OnEventRaise.size()) OnEventRaise[i].invoke();
                });
            actions.push_back(s);
        }
    }

    void onDisable() override {
        while (!actions.empty()) {
            const Subscription& s = actions.back();
            if (TEvent* e = s.event.get())
                if (s.connection) e->raised.remove(s.connection);
            actions.pop_back();
        }
    }
};

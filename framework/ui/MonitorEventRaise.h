#pragma once
// Bridges shared events to wired events: while enabled, raising eventMonitor[i] raises
// OnEventRaise[i]. Subscriptions are made on enable and undone on disable, so enabling
// again never doubles them. An empty entry of eventMonitor keeps its index with no
// subscription; an OnEventRaise list shorter than eventMonitor leaves the extra events
// without effect.
//
// The events are the engine's parameterless shared events (content names them by id);
// the wired events are connected by the scene, so only eventMonitor is configured.

#include <vector>

#include "engine/core/Signal.h"
#include "engine/data/Fields.h"
#include "engine/scene/Component.h"
#include "engine/state/SharedEvent.h"

class MonitorEventRaise : public engine::Component {
public:
    struct Subscription {
        engine::Ref<engine::SharedEvent<>> event;  // the event it was made on, even if the list changes later
        engine::Connection connection;
    };

    std::vector<engine::Ref<engine::SharedEvent<>>> eventMonitor;
    std::vector<engine::WiredEvent<>> OnEventRaise;
    std::vector<Subscription> actions;  // one per entry of eventMonitor, by index

    void onEnable() override;
    void onDisable() override;

    static void describe(engine::FieldList<MonitorEventRaise>& f);
};

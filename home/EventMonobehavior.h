#pragma once
// Scene wiring without code: events invoked when the object is enabled and disabled.

#include "engine/data/Fields.h"
#include "engine/scene/Component.h"
#include "framework/ContentEvent.h"

class EventMonobehavior : public engine::Component {
public:
    ContentEvent onEnableEvent;
    ContentEvent onDisableEvent;

    void onEnable() override { onEnableEvent.invoke(); }
    void onDisable() override { onDisableEvent.invoke(); }

    static void describe(engine::FieldList<EventMonobehavior>& f);
};

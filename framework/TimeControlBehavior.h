#pragma once
// Base of every component that runs on group time (abilities, combat nodes, feedback).
// The object's binding is found or added on first use and cached for the object's life; a
// binding added here is bound to the group named "Global".

#include "engine/scene/Component.h"
#include "framework/TimeControllerElement.h"

class TimeControlBehavior : public engine::Component {
public:
    engine::Ref<TimeControllerElement> _time;  // the cached binding

    // The cached binding; else the object's own binding (with its configured group and
    // scale); else a new binding on group "Global" of the registry (group 1 when no group
    // has that name; the registry is created empty when none exists).
    TimeControllerElement& time();
    // The cached binding; else a new binding (group 0, scale 1) without looking for an
    // existing one.
    TimeControllerElement& timeRaw();
};

/*
 * Gives a component its time binding, cached in _time after the first request. Both accessors
 * share that cache, so whichever runs first decides the binding that later calls to either one
 * return.
 */
#include "framework/TimeControlBehavior.h"

#include "engine/scene/SceneObject.h"
#include "framework/TimeKeeper.h"

TimeControllerElement& TimeControlBehavior::time() {
    if (TimeControllerElement* cached = _time.get()) return *cached;
    if (TimeControllerElement* own = getComponent<TimeControllerElement>()) {
        _time = own;
        return *own;
    }
    TimeControllerElement& added = sceneObject().addComponent<TimeControllerElement>();
    _time = &added;
    // Only a binding added here gets the "Global" group; one found on the object keeps its
    // configured number.
    added._groupName = TimeKeeper::Instance()->getTimeLineIndex("Global");
    return added;
}

TimeControllerElement& TimeControlBehavior::timeRaw() {
    if (TimeControllerElement* cached = _time.get()) return *cached;
    TimeControllerElement& added = sceneObject().addComponent<TimeControllerElement>();
    _time = &added;
    return added;
}

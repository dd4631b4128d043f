#pragma once
// The per-object binding to a time group, with a scale of its own. A binding may follow
// another binding (timeLineParent): it then takes the time of the top of that chain
// exactly, and its own group and scale, like those of every binding in between, are
// ignored.
//
// A timeLineParent chain that loops back is a configuration fault: the binding then runs
// on the frame delta times its own scale, and the fault is logged once.

#include <string_view>

#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

class TimeControllerElement : public engine::Component {
public:
    int _groupName = 0;  // group number; 0 = Root
    engine::Ref<TimeControllerElement> timeLineParent;
    float timeScale = 1;

    float TimeScale() const { return timeScale; }
    void TimeScale(float value) { timeScale = value; }

    // The top binding's group delta (the frame delta when its number addresses no live
    // group) times the top binding's scale.
    float deltaTime();

    // Ends once `sec` of this binding's time has passed, adding the binding's delta at each
    // end of frame; 0 or less ends at once. Ends early when the binding is destroyed.
    engine::Routine WaitForSeconds(float sec);

    // The same authoring clamp as TimeController::customParent.
    int customParent(int value, std::string_view label) const;

    class WaitCustom {
    public:
        engine::Ref<TimeControllerElement> time;
        // WaitForSeconds on `time`; ends at once when it is absent.
        engine::Routine WaitForSeconds(float sec) const;
    };

private:
    static engine::Routine waitOn(engine::Ref<TimeControllerElement> binding, float sec);
    // deltaTime of a binding that follows another one.
    float chainedDeltaTime();
    // This binding's group delta times its scale, as the top of a chain.
    float topDeltaTime() const;
    bool loopReported_ = false;
};

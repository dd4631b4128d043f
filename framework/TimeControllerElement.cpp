/*
 * Answers how much time has passed for one object and lets routines wait in that time. A binding
 * without a live timeLineParent uses its own group and scale through topDeltaTime; otherwise
 * chainedDeltaTime finds the top of the chain and asks that one instead. Waits add up deltaTime
 * frame by frame, so a change of scale or group takes effect in the middle of a wait.
 */
#include "framework/TimeControllerElement.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "framework/TimeController.h"
#include "framework/TimeKeeper.h"

float TimeControllerElement::topDeltaTime() const {
    TimeKeeper* keeper = TimeKeeper::Current();
    TimeController* group = keeper ? keeper->getTimeController(_groupName) : nullptr;
    const float delta = group ? group->groupDelta(*keeper) : engine::Time::deltaTime();
    return delta * timeScale;
}

float TimeControllerElement::deltaTime() {
    // A handle never set needs no slot read to be absent.
    return timeLineParent.wasSet() && timeLineParent.get() ? chainedDeltaTime() : topDeltaTime();
}

float TimeControllerElement::chainedDeltaTime() {
    const TimeControllerElement* top = this;
    // Two-speed walk: finds the top without allocating, and meets itself on a loop.
    const TimeControllerElement* slow = this;
    bool looped = false;
    for (;;) {
        const TimeControllerElement* next = top->timeLineParent.get();
        if (!next) break;
        top = next;
        next = top->timeLineParent.get();
        if (!next) break;
        top = next;
        slow = slow->timeLineParent.get();
        // top moves two links per round and slow one, so they can only meet on a loop. For A -> B
        // -> A they meet at A in the second round. A binding that merely leads into a loop is
        // caught as well.
        if (slow == top) {
            looped = true;
            break;
        }
    }
    if (looped) {
        if (!loopReported_) {
            loopReported_ = true;
            engine::Log::error("Time binding on '" + sceneObject().name() +
                               "': its timeLineParent chain loops; it runs on the frame delta");
        }
        return engine::Time::deltaTime() * timeScale;
    }
    return top->topDeltaTime();
}

engine::Routine TimeControllerElement::WaitForSeconds(float sec) { return waitOn(this, sec); }

engine::Routine TimeControllerElement::WaitCustom::WaitForSeconds(float sec) const { return waitOn(time, sec); }

// Static and given a handle instead of using this, because the component can be destroyed while
// the routine is suspended.
engine::Routine TimeControllerElement::waitOn(engine::Ref<TimeControllerElement> binding, float sec) {
    float elapsed = 0;
    while (elapsed < sec) {
        // Covers a handle that is absent from the start, as WaitCustom::time may be; the check
        // after the await covers destruction during the frame.
        if (!binding) co_return;
        co_await engine::WaitForEndOfFrame{};
        if (!binding) co_return;
        // With frames of 0.125 s and a total scale of 2, each adds 0.25, so a wait of 0.5 ends
        // after two frames.
        elapsed += binding->deltaTime();
    }
}

int TimeControllerElement::customParent(int value, std::string_view /*label*/) const {
    const TimeKeeper* keeper = engine::World::current().findObjectOfType<TimeKeeper>();
    const int names = keeper ? static_cast<int>(keeper->getAllTimerName().size()) : 1;
    return value < names ? value : names - 1;
}

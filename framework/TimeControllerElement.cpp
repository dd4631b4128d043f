#include "framework/TimeControllerElement.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "framework/TimeController.h"
#include "framework/TimeKeeper.h"

// The whole lookup, out of line: the fast path keeps the common case free of the registry's
// creation and of the chain walk (asked by every timed component every frame).
[[gnu::noinline]] float TimeControllerElement::topDeltaTime() const {
    TimeKeeper* keeper = TimeKeeper::Current();
    TimeController* group = keeper ? keeper->getTimeController(_groupName) : nullptr;
    const float delta = group ? group->groupDelta(*keeper) : engine::Time::deltaTime();
    return delta * timeScale;
}

float TimeControllerElement::deltaTime() {
    if (!timeLineParent.get()) {
        // No chain, the registry there and the group (if any) with no parent: the same
        // products as groupDelta's, in the same order.
        if (TimeKeeper* keeper = TimeKeeper::_instance.get()) {
            const int g = _groupName;
            if (g < 1 || static_cast<size_t>(g) > keeper->timerGroup.size())
                return engine::Time::deltaTime() * timeScale;
            if (TimeController* group = keeper->timerGroup[static_cast<size_t>(g) - 1].get();
                group && group->_parent == 0)
                return engine::Time::deltaTime() * group->timScale * timeScale;
        }
        return topDeltaTime();
    }
    return chainedDeltaTime();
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

engine::Routine TimeControllerElement::waitOn(engine::Ref<TimeControllerElement> binding, float sec) {
    float elapsed = 0;
    while (elapsed < sec) {
        if (!binding) co_return;
        co_await engine::WaitForEndOfFrame{};
        if (!binding) co_return;
        elapsed += binding->deltaTime();
    }
}

int TimeControllerElement::customParent(int value, std::string_view /*label*/) const {
    const TimeKeeper* keeper = engine::World::current().findObjectOfType<TimeKeeper>();
    const int names = keeper ? static_cast<int>(keeper->getAllTimerName().size()) : 1;
    return value < names ? value : names - 1;
}

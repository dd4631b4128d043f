#pragma once
// A generic holder of one state value with its previous value, a target object and change
// listeners. Changing to a different state:
//   1. previous <- current, current <- the new state
//   2. when the callback is asked for, the listeners run, in the order added
//   3. when the holder raises events, a StateChangeEvent<T> goes on the event bus (also for
//      a change without callback)
// Changing to the state it already holds does nothing at all.

#include "engine/core/EventBus.h"
#include "engine/core/Signal.h"
#include "engine/scene/Object.h"

namespace engine {

class SceneObject;
template <class T>
class StateHolder;

template <class T>
struct StateChangeEvent {
    Ref<SceneObject> target;
    StateHolder<T>* holder = nullptr;  // valid during the raise
    T newState{};
    T previousState{};
};

template <class T>
class StateHolder {
public:
    T CurrentState{};
    T PreviousState{};
    Ref<SceneObject> Target;
    bool raiseEvents = false;
    Signal<> onStateChange;

    StateHolder() = default;
    StateHolder(SceneObject* target, bool raiseEventsOnChange) : Target(target), raiseEvents(raiseEventsOnChange) {}

    // Drops every listener added before.
    void Initialization() { onStateChange.clear(); }

    void changeState(const T& newState, bool runCallback = true) {
        if (newState == CurrentState) return;
        PreviousState = CurrentState;
        CurrentState = newState;
        if (runCallback) onStateChange.invoke();
        if (raiseEvents) EventBus::Raise(StateChangeEvent<T>{Target, this, CurrentState, PreviousState});
    }
};

}  // namespace engine

#pragma once
// How the tasks of an enemy brain reach their enemy: through the owner object of the brain
// that last ran them. Every look-up answers null while there is no brain, owner or component.

#include "engine/fsm/Decision.h"
#include "engine/fsm/DecisionAction.h"
#include "engine/fsm/DecisionBrain.h"
#include "engine/scene/SceneObject.h"

class AIOwner {
public:
    template <class Task>
    static engine::SceneObject* object(const Task& task) {
        engine::DecisionBrain* brain = task.brain();
        return brain ? brain->ownerObject() : nullptr;
    }
    template <class T, class Task>
    static T* find(const Task& task) {
        engine::SceneObject* owner = object(task);
        return owner ? owner->template getComponent<T>() : nullptr;
    }
    template <class Task>
    static class StatHolder* statHolder(const Task& task);
};

#include "data/stats/StatHolder.h"

template <class Task>
StatHolder* AIOwner::statHolder(const Task& task) {
    return find<StatHolder>(task);
}

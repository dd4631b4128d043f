#pragma once
// A decision state machine (the enemies' brains). States hold actions and transitions; a
// transition asks its decision and names the state to go to on yes and on no (empty: stay).
//
// Every frame while the brain is enabled (its per-frame step):
//   1. right after it was enabled: it enters its initial state (the named one, else the
//      first)
//   2. the current state's actions perform, in order
//   3. its transitions are asked in order; the first whose answer names another state
//      switches to it, and no later transition is asked in that frame
// Entering a state: every action's onEnterState, then every transition's decision's
// onEnterState, in order. Leaving: the actions' onExitState, then the decisions'.
// Disabling the brain (or its object) leaves the current state; enabling it again starts
// over from the initial state.

#include <string>
#include <string_view>
#include <vector>

#include "engine/fsm/Decision.h"
#include "engine/fsm/DecisionAction.h"
#include "engine/scene/Component.h"

namespace engine {

class SceneObject;

template <class T>
class FieldList;

struct DecisionTransition {
    Ref<Decision> decision;
    std::string trueState;
    std::string falseState;

    static void describe(FieldList<DecisionTransition>& f);
};

struct DecisionState {
    std::string name;
    std::vector<Ref<DecisionAction>> actions;
    std::vector<DecisionTransition> transitions;

    static void describe(FieldList<DecisionState>& f);
};

// Configured: owner, states, initialState (kind "DecisionBrain"); the tasks are components
// of their own kinds, referenced by handle (inside a template: the copy's own tasks).
class DecisionBrain final : public Component {
public:
    // The object the tasks act for; the brain's own object when not set.
    Ref<SceneObject> owner;
    std::vector<DecisionState> states;
    std::string initialState;

    SceneObject* ownerObject() const;
    // Null before the first state is entered and while disabled.
    const DecisionState* currentState() const;
    const std::string& currentStateName() const { return current_; }
    const std::string& previousStateName() const { return previous_; }
    float timeInThisState() const { return timeInState_; }

    // Leaves the current state and enters the named one; false (nothing changes) when the
    // brain has no such state.
    bool transitionToState(std::string_view name);
    // Leaves the current state and enters the initial one.
    void resetBrain();

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

    static void describe(FieldList<DecisionBrain>& f);

private:
    const DecisionState* find(std::string_view name) const;
    void enter(const DecisionState& s);
    void leave();

    std::string current_;
    std::string previous_;
    bool entered_ = false;
    bool pendingReset_ = false;
    float timeInState_ = 0.0f;
};

}  // namespace engine

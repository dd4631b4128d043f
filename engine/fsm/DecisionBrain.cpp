/*
 * Runs one named state at a time. onEnable only marks a reset; the next onUpdate enters the
 * initial state, then performs its actions and asks its decisions. The current state is kept by
 * name and looked up in states again when needed, so hooks may edit that list. A task may also
 * switch state or disable the brain in mid-frame, so onUpdate works on a copy and checks before
 * each task that the same state still runs.
 */
#include "engine/fsm/DecisionBrain.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace engine {

SceneObject* DecisionBrain::ownerObject() const {
    if (SceneObject* o = owner.get()) return o;
    return &sceneObject();
}

const DecisionState* DecisionBrain::find(std::string_view name) const {
    for (const DecisionState& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

const DecisionState* DecisionBrain::currentState() const { return entered_ ? find(current_) : nullptr; }

void DecisionBrain::enter(const DecisionState& s) {
    current_ = s.name;
    entered_ = true;
    timeInState_ = 0.0f;
    // Copies: a hook may rebuild the brain's states.
    const std::vector<Ref<DecisionAction>> actions = s.actions;
    std::vector<Ref<Decision>> decisions;
    for (const DecisionTransition& t : s.transitions) decisions.push_back(t.decision);
    for (const Ref<DecisionAction>& a : actions)
        if (DecisionAction* x = a.get()) {
            x->brain_ = Ref<DecisionBrain>(this);
            World::current().guarded("onEnterState", [&] { x->onEnterState(); });
        }
    for (const Ref<Decision>& d : decisions)
        if (Decision* x = d.get()) {
            x->brain_ = Ref<DecisionBrain>(this);
            World::current().guarded("onEnterState", [&] { x->onEnterState(); });
        }
}

void DecisionBrain::leave() {
    const DecisionState* s = currentState();
    // Cleared before the hooks, so currentState is null inside them and a nested leave does
    // nothing. A state no longer in the list gets no exit hooks.
    entered_ = false;
    if (!s) return;
    const std::vector<Ref<DecisionAction>> actions = s->actions;
    std::vector<Ref<Decision>> decisions;
    for (const DecisionTransition& t : s->transitions) decisions.push_back(t.decision);
    for (const Ref<DecisionAction>& a : actions)
        if (DecisionAction* x = a.get()) World::current().guarded("onExitState", [&] { x->onExitState(); });
    for (const Ref<Decision>& d : decisions)
        if (Decision* x = d.get()) World::current().guarded("onExitState", [&] { x->onExitState(); });
}

bool DecisionBrain::transitionToState(std::string_view name) {
    const DecisionState* next = find(name);
    if (!next) {
        Log::warning("decision brain on " + sceneObject().name() + " has no state " + std::string(name));
        return false;
    }
    // Taken before leave clears entered_; empty when no state was running. Exit hooks still see
    // the older previous_, enter hooks see the state just left.
    const std::string from = entered_ ? current_ : std::string();
    const DecisionState copy = *next;  // leaving may change the list
    leave();
    previous_ = from;
    enter(copy);
    return true;
}

void DecisionBrain::resetBrain() {
    // Cleared first, so a direct call made before the first update is not followed by a second
    // reset there.
    pendingReset_ = false;
    leave();
    current_.clear();
    previous_.clear();
    // A named initial state that is not in the list gives null rather than the first state, and
    // nothing is entered.
    const DecisionState* first = initialState.empty() ? (states.empty() ? nullptr : &states.front()) : find(initialState);
    if (first) enter(DecisionState(*first));
}

void DecisionBrain::onEnable() { pendingReset_ = true; }

void DecisionBrain::onDisable() {
    pendingReset_ = false;
    leave();
}

void DecisionBrain::onUpdate() {
    if (pendingReset_) resetBrain();
    const DecisionState* s = currentState();
    if (!s) return;
    // A state entered by the reset above already counts this frame: at 0.02 seconds a frame, its
    // actions first see 0.02, not 0.
    timeInState_ += Time::deltaTime();
    const std::string name = s->name;
    const DecisionState now = *s;
    for (const Ref<DecisionAction>& a : now.actions) {
        if (!isActiveAndEnabled() || current_ != name || !entered_) return;
        if (DecisionAction* x = a.get()) {
            x->brain_ = Ref<DecisionBrain>(this);
            World::current().guarded("performAction", [&] { x->performAction(); });
        }
    }
    for (const DecisionTransition& t : now.transitions) {
        if (!isActiveAndEnabled() || current_ != name || !entered_) return;
        Decision* d = t.decision.get();
        if (!d) continue;
        d->brain_ = Ref<DecisionBrain>(this);
        bool yes = false;
        World::current().guarded("decide", [&] { yes = d->decide(); });
        const std::string& target = yes ? t.trueState : t.falseState;
        // Naming the running state counts as staying: no hooks run, timeInState_ goes on and the
        // next transition is asked.
        if (!target.empty() && target != name) {
            transitionToState(target);
            return;
        }
    }
}

}  // namespace engine

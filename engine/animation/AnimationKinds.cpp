// The animator kinds content can name.

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/data/Fields.h"

namespace engine {

// All three defaults are copied into the animator's value when the controller is assigned; the
// type decides which one is read afterwards.
void AnimatorParameter::describe(FieldList<AnimatorParameter>& f) {
    f.field("name", &AnimatorParameter::name);
    f.field("type", &AnimatorParameter::type);
    f.field("defaultFloat", &AnimatorParameter::defaultFloat);
    f.field("defaultInt", &AnimatorParameter::defaultInt);
    f.field("defaultBool", &AnimatorParameter::defaultBool);
}

// Content can give a length of 0: such a state never advances its normalized time, but its root
// motion still runs.
void AnimatorState::describe(FieldList<AnimatorState>& f) {
    f.field("name", &AnimatorState::name);
    f.field("length", &AnimatorState::length);
    f.field("loop", &AnimatorState::loop);
    f.field("speed", &AnimatorState::speed);
    f.field("rootMotionVelocity", &AnimatorState::rootMotionVelocity);
}

// An empty "from" matches any state except one already named like the target. "value" matters for
// Bool parameters only; a Trigger just has to be set.
void AnimatorTransition::describe(FieldList<AnimatorTransition>& f) {
    f.field("from", &AnimatorTransition::from);
    f.field("to", &AnimatorTransition::to);
    f.field("parameter", &AnimatorTransition::parameter);
    f.field("value", &AnimatorTransition::value);
}

// The default state is an index into "states", clamped to the list when the controller is
// assigned.
void AnimatorLayer::describe(FieldList<AnimatorLayer>& f) {
    f.field("name", &AnimatorLayer::name);
    f.field("states", &AnimatorLayer::states);
    f.field("transitions", &AnimatorLayer::transitions);
    f.field("defaultState", &AnimatorLayer::defaultState);
}

void AnimatorController::describe(FieldList<AnimatorController>& f) {
    f.field("parameters", &AnimatorController::parameters);
    f.field("layers", &AnimatorController::layers);
}

void Animator::describe(FieldList<Animator>& f) {
    f.field("speed", &Animator::speed);
    f.field("applyRootMotion", &Animator::applyRootMotion);
    f.field("useUnscaledTime", &Animator::useUnscaledTime);
    f.field("controller", &Animator::controller_);
}

}  // namespace engine

// The macros stand outside the namespace, so the types are qualified while the given names leave
// the namespace out.
ENGINE_KIND_NAMED(engine::AnimatorController, "AnimatorController");
ENGINE_KIND_NAMED(engine::Animator, "Animator");

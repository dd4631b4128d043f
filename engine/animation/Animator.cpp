/*
 * Runs a controller's state machine: an update takes transitions, advances the layers that have a
 * state and derives root motion from layer 0, which goes to the move handlers or else to the
 * object's position. Assigning a controller copies the parameter defaults and resolves transition
 * names to index routes, so later frames compare no strings. settled_ means the routes were
 * checked and none was taken; setting a Bool or Trigger, playing a state or assigning a controller
 * clears it. If the controller's lists change size after assignment, transitions are matched by
 * name instead.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/animation/AnimatorMoveHandler.h"
#include "engine/animation/AnimatorSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
// Lets parameters() return a reference even when no controller is set.
const std::vector<AnimatorParameter> noParameters;

template <class T>
size_t animatorListBytes(const std::vector<T>& v) {
    // Sizes are only compared for equality, so the byte span serves as well as an element count.
    return static_cast<size_t>(reinterpret_cast<const char*>(std::to_address(v.end())) - reinterpret_cast<const char*>(v.data()));
}

// Tests for +0 in each component; -0 has its sign bit set and fails, where a comparison with ==
// would accept it.
bool allBitsClear(const Vector3& v) {
    return (std::bit_cast<uint32_t>(v.x) | std::bit_cast<uint32_t>(v.y) | std::bit_cast<uint32_t>(v.z)) == 0;
}

// Whether the world rotation is finite, read off the local ones: within 2 each (NaN is not),
// every product up the chain stays finite and is normalised again.
bool finiteTurnsUp(const Transform& t) {
    for (const Transform* p = &t; p; p = p->parent()) {
        const Quaternion q = p->localRotation();
        if (!(std::fabs(q.x) <= 2.0f && std::fabs(q.y) <= 2.0f && std::fabs(q.z) <= 2.0f && std::fabs(q.w) <= 2.0f)) return false;
    }
    return true;
}
}  // namespace

Animator::Animator() : order_(World::current().nextSequence()) {}

// 32-bit FNV-1a. Unsigned arithmetic makes the multiplication wrap, and reading bytes as unsigned
// char keeps those above 127 from being sign-extended.
int Animator::stringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

void Animator::onEnable() { World::current().system<AnimatorSystem>().add(*this); }

void Animator::onDisable() {
    // findSystem's result is tested, so disabling without an animator system does nothing.
    if (AnimatorSystem* s = World::current().findSystem<AnimatorSystem>()) s->remove(*this);
}

// Everything derived from the old controller is dropped first, so a null controller leaves no
// parameters, layers or routes behind.
void Animator::controller(std::shared_ptr<AnimatorController> c) {
    controller_ = std::move(c);
    values_.clear();
    hashes_.clear();
    layers_.clear();
    routes_.clear();
    routeFirst_.clear();
    layerRoutes_.clear();
    settled_ = false;
    deltaPosition_ = Vector3::zero();
    if (!controller_) return;
    const auto& ps = controller_->parameters;
    for (size_t i = 0; i < ps.size(); ++i) {
        Value v;
        v.f = ps[i].defaultFloat;
        v.i = ps[i].defaultInt;
        v.b = ps[i].defaultBool;
        values_.push_back(v);
        hashes_.push_back(stringToHash(ps[i].name));
    }
    for (const AnimatorLayer& l : controller_->layers) {
        LayerState s;
        // A defaultState of 5 in a layer of 3 states becomes 2. The empty check comes first
        // because clamp needs an upper bound no lower than 0.
        if (!l.states.empty()) s.state = std::clamp(l.defaultState, 0, static_cast<int>(l.states.size()) - 1);
        layers_.push_back(s);
    }
    // Must come last: resolving uses hashes_ through find and layers_ through stateIndex.
    resolveTransitions();
}

const std::vector<AnimatorParameter>& Animator::parameters() const {
    return controller_ ? controller_->parameters : noParameters;
}

// ---------------------------------------------------------------- parameters

int Animator::find(int hash, std::string_view name) const {
    // The smaller of the two sizes bounds the scan, as the controller's list may have changed
    // since hashes_ was filled. An empty name accepts a match on the hash alone.
    if (!controller_) return -1;
    // A handful of parameters: a scan in index order finds the first match soonest.
    const size_t count = std::min(hashes_.size(), controller_->parameters.size());
    for (size_t i = 0; i < count; ++i)
        if (hashes_[i] == hash && (name.empty() || controller_->parameters[i].name == name)) return static_cast<int>(i);
    return -1;
}

AnimatorParameterType Animator::typeAt(int index) const { return controller_->parameters[static_cast<size_t>(index)].type; }

// An index of -1 or a parameter of another type is ignored. settled_ stays as it is because
// transitions test only Bool and Trigger parameters.
void Animator::setFloatAt(int i, float v) {
    if (i >= 0 && typeAt(i) == AnimatorParameterType::Float) values_[static_cast<size_t>(i)].f = v;
}
float Animator::getFloatAt(int i) const {
    return i >= 0 && typeAt(i) == AnimatorParameterType::Float ? values_[static_cast<size_t>(i)].f : 0.0f;
}
void Animator::setIntAt(int i, int v) {
    if (i >= 0 && typeAt(i) == AnimatorParameterType::Int) values_[static_cast<size_t>(i)].i = v;
}
int Animator::getIntAt(int i) const { return i >= 0 && typeAt(i) == AnimatorParameterType::Int ? values_[static_cast<size_t>(i)].i : 0; }
void Animator::setBoolAt(int i, bool v) {
    if (i < 0) return;
    const auto t = typeAt(i);
    if (t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger) {
        values_[static_cast<size_t>(i)].b = v;
        // The new value may make a transition hold, so the routes of the current states must be
        // checked again.
        settled_ = false;
    }
}
bool Animator::getBoolAt(int i) const {
    if (i < 0) return false;
    const auto t = typeAt(i);
    return (t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger) && values_[static_cast<size_t>(i)].b;
}
void Animator::setTriggerAt(int i, bool v) {
    if (i >= 0 && typeAt(i) == AnimatorParameterType::Trigger) {
        values_[static_cast<size_t>(i)].b = v;
        settled_ = false;
    }
}

void Animator::resetAllTriggers() {
    if (!controller_) return;
    settled_ = false;
    for (size_t i = 0; i < values_.size(); ++i)
        if (controller_->parameters[i].type == AnimatorParameterType::Trigger) values_[i].b = false;
}

// ---------------------------------------------------------------- states

int Animator::layerCount() const { return static_cast<int>(layers_.size()); }

// Matches by hash alone and returns the first hit; a layer out of range gives -1, which lets the
// play methods pass layer numbers unchecked.
int Animator::stateIndex(int layer, int hash) const {
    if (!controller_ || layer < 0 || layer >= layerCount()) return -1;
    const auto& states = controller_->layers[static_cast<size_t>(layer)].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (stringToHash(states[i].name) == hash) return static_cast<int>(i);
    return -1;
}

bool Animator::hasState(int layer, std::string_view stateName) const {
    const int i = stateIndex(layer, stringToHash(stateName));
    // The name comparison rejects a different state that happens to share the hash.
    return i >= 0 && controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(i)].name == stateName;
}

bool Animator::play(std::string_view stateName, int layer, float normalizedTime) {
    const int hash = stringToHash(stateName);
    // A negative layer searches from layer 0 up and stops at the first one with the state; layer 2
    // gives the bounds 2 and 3, a single pass.
    for (int l = layer < 0 ? 0 : layer; l < (layer < 0 ? layerCount() : layer + 1); ++l)
        if (hasState(l, stateName)) {
            layers_[static_cast<size_t>(l)] = {stateIndex(l, hash), normalizedTime};
            settled_ = false;
            return true;
        }
    return false;
}

bool Animator::play(int stateHash, int layer, float normalizedTime) {
    for (int l = layer < 0 ? 0 : layer; l < (layer < 0 ? layerCount() : layer + 1); ++l)
        if (int i = stateIndex(l, stateHash); i >= 0) {
            layers_[static_cast<size_t>(l)] = {i, normalizedTime};
            settled_ = false;
            return true;
        }
    return false;
}

AnimatorStateInfo Animator::currentState(int layer) const {
    AnimatorStateInfo info;
    if (!controller_ || layer < 0 || layer >= layerCount()) return info;
    const LayerState& ls = layers_[static_cast<size_t>(layer)];
    // Such a layer has no state to describe, so the info is returned without being marked valid.
    if (ls.state < 0) return info;
    const AnimatorState& s = controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(ls.state)];
    info.valid = true;
    info.name = s.name;
    info.nameHash = stringToHash(s.name);
    info.normalizedTime = ls.normalizedTime;
    info.length = s.length;
    info.loop = s.loop;
    return info;
}

// ---------------------------------------------------------------- update

// What takeTransitionsByName would find for each state, skipping transitions that can never
// switch (no such parameter or target).
void Animator::resolveTransitions() {
    parametersBytes_ = animatorListBytes(controller_->parameters);
    for (size_t l = 0; l < layers_.size(); ++l) {
        const AnimatorLayer& layer = controller_->layers[l];
        // The layer's start in routeFirst_ is noted before its offsets are pushed. A layer with 2
        // states pushes 4: the start, then the end of the routes for no state (-1), state 0 and
        // state 1.
        layerRoutes_.push_back({animatorListBytes(layer.states), animatorListBytes(layer.transitions), routeFirst_.size()});
        routeFirst_.push_back(static_cast<uint32_t>(routes_.size()));
        for (int s = -1; s < static_cast<int>(layer.states.size()); ++s) {
            static const std::string none;
            const std::string& current = s >= 0 ? layer.states[static_cast<size_t>(s)].name : none;
            for (const AnimatorTransition& t : layer.transitions) {
                // With a source named, the current state must match it; without one, the
                // transition is skipped when it would re-enter the state it is in.
                if (!t.from.empty() ? t.from != current : t.to == current) continue;
                const int p = find(stringToHash(t.parameter), t.parameter);
                const int target = stateIndex(static_cast<int>(l), stringToHash(t.to));
                if (p >= 0 && target >= 0) routes_.push_back({p, target, t.value});
            }
            routeFirst_.push_back(static_cast<uint32_t>(routes_.size()));
        }
    }
}

// The routes and the layers are made together at assignment; the parameters' hashes too.
bool Animator::resolvedStillHolds() const {
    // Compares list sizes, not contents. A changed size means that stored indexes and offsets may
    // no longer fit the lists.
    if (animatorListBytes(controller_->parameters) != parametersBytes_) return false;
    for (size_t l = 0; l < layerRoutes_.size(); ++l) {
        const AnimatorLayer& layer = controller_->layers[l];
        if (layerRoutes_[l].statesBytes != animatorListBytes(layer.states) || layerRoutes_[l].transitionsBytes != animatorListBytes(layer.transitions)) return false;
    }
    return true;
}

void Animator::takeTransitions() {
    if (!resolvedStillHolds()) {
        settled_ = false;
        return takeTransitionsByName();
    }
    if (settled_) return;
    bool taken = false;
    for (size_t l = 0; l < layers_.size(); ++l) {
        LayerState& ls = layers_[l];
        // The +1 makes room for the no-state entry. In a layer starting at 0, state 1 gives at =
        // 2, so its routes run from routeFirst_[2] up to, not including, routeFirst_[3].
        const size_t at = layerRoutes_[l].first + static_cast<size_t>(ls.state + 1);
        for (uint32_t r = routeFirst_[at]; r < routeFirst_[at + 1]; ++r) {
            const Route& route = routes_[r];
            const auto type = typeAt(route.parameter);
            Value& v = values_[static_cast<size_t>(route.parameter)];
            // Float and Int parameters never hold. The type is read now rather than stored in the
            // route.
            const bool holds = (type == AnimatorParameterType::Trigger && v.b) || (type == AnimatorParameterType::Bool && v.b == route.value);
            if (!holds) continue;
            // The trigger is used up at once, so layers later in this loop no longer see it; a
            // Bool stays and can move several layers in one frame.
            if (type == AnimatorParameterType::Trigger) v.b = false;
            ls = {route.target, 0.0f};
            taken = true;
            // At most one transition per layer and update, the first that holds in list order.
            break;
        }
    }
    // A state just entered may be left by its own routes next frame.
    settled_ = !taken;
}

void Animator::takeTransitionsByName() {
    for (size_t l = 0; l < layers_.size(); ++l) {
        LayerState& ls = layers_[l];
        const AnimatorLayer& layer = controller_->layers[l];
        static const std::string none;
        const std::string& current = ls.state >= 0 ? layer.states[static_cast<size_t>(ls.state)].name : none;
        for (const AnimatorTransition& t : layer.transitions) {
            if (!t.from.empty() ? t.from != current : t.to == current) continue;
            const int p = find(stringToHash(t.parameter), t.parameter);
            if (p < 0) continue;
            const auto type = typeAt(p);
            Value& v = values_[static_cast<size_t>(p)];
            const bool holds = (type == AnimatorParameterType::Trigger && v.b) || (type == AnimatorParameterType::Bool && v.b == t.value);
            // The target is looked up only for a transition that holds.
            if (!holds) continue;
            const int target = stateIndex(static_cast<int>(l), stringToHash(t.to));
            // Checked before the trigger is cleared, so a transition to an unknown state does not
            // use it up.
            if (target < 0) continue;
            if (type == AnimatorParameterType::Trigger) v.b = false;
            ls = {target, 0.0f};
            break;
        }
    }
}

void Animator::update(float dt) {
    // Cleared first so that handlers see this update's motion only, even when no state moves.
    deltaPosition_ = Vector3::zero();
    if (controller_) {
        // Settled routes on an unchanged controller would find nothing: most animators sit
        // in one state for many frames.
        if (!settled_ || !resolvedStillHolds()) takeTransitions();
        const std::vector<AnimatorLayer>& controllerLayers = controller_->layers;
        for (size_t l = 0; l < layers_.size(); ++l) {
            LayerState& ls = layers_[l];
            if (ls.state < 0) continue;
            const AnimatorState& s = controllerLayers[l].states[static_cast<size_t>(ls.state)];
            const float t = dt * speed * s.speed;
            // With dt 0.5, animator speed 2 and state speed 1, t is 1; a length of 4 then adds
            // 0.25. The sum is not wrapped at 1, also for looping states.
            ls.normalizedTime += s.length > 0.0f ? t / s.length : 0.0f;
            // Only layer 0 supplies root motion; the others just advance their time.
            if (l != 0) continue;
            const Vector3 step = s.rootMotionVelocity * t;
            // A finite rotation of the zero step gives +0 in each sum, the zero it already
            // holds: a standing state needs no world rotation, which its turning root would
            // have to work out again every frame.
            if (allBitsClear(step) && finiteTurnsUp(transform())) continue;
            // The velocity is in the object's own axes; the world rotation turns the step into
            // world space, as the position update below expects.
            deltaPosition_ = transform().rotation() * step;
        }
    }
    SceneObject& object = sceneObject();
    // The object's move handlers, renewed only when its component list changed.
    if (handlersSeen_.changed(object)) {
        moveHandlers_.clear();
        // The handler interface is cast to Component so that a Ref can be kept beside the raw
        // pointer; the loop below tests that Ref before using the pointer.
        for (AnimatorMoveHandler* h : getComponents<AnimatorMoveHandler>())
            if (auto* c = dynamic_cast<Component*>(h)) moveHandlers_.emplace_back(Ref<Component>(c), h);
    }
    bool handled = false;
    // This animator lives until a handler runs: only a handler's call can end it.
    const ObjectId self = objectId();
    // By index: the list is only renewed by the next update, never during this one.
    for (size_t i = 0; i < moveHandlers_.size(); ++i) {
        Component* c = moveHandlers_[i].first.get();
        // A disabled handler does not count as handled, so the animator's own root motion can
        // still apply.
        if (!c || !c->isActiveAndEnabled()) continue;
        handled = true;
        AnimatorMoveHandler* h = moveHandlers_[i].second;
        World::current().guarded("onAnimatorMove", [&] { h->onAnimatorMove(*this); });
        // The handler may have destroyed this animator. The check uses the local id, and no member
        // may be touched before it.
        if (!Object::alive(self)) return;
    }
    // A handler that ran takes over the motion completely, even if it moved nothing.
    if (!handled && applyRootMotion && deltaPosition_ != Vector3::zero())
        object.transform().position(object.transform().position() + deltaPosition_);
}

}  // namespace engine

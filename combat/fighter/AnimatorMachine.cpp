/*
 * Passes parameter reads, parameter writes and state plays on to one held animator. Each call
 * fetches the animator from its reference anew, so no raw pointer is kept between calls that could
 * outlive the model. Parameters are addressed by name or by hash. SetNewAnimator swaps the held
 * animator, and the calls after it reach the new one.
 */
#include "combat/fighter/AnimatorMachine.h"

#include <string>
#include <unordered_map>

#include "engine/scene/SceneObject.h"

bool AnimatorMachine::HasParameter(std::string_view name) const {
    const engine::Animator* a = _animator.get();
    if (!a || !a->hasController()) return false;
    // Linear in the number of parameters and compared as written, so upper and lower case count.
    for (const auto& p : a->parameters())
        if (p.name == name) return true;
    return false;
}

void AnimatorMachine::ClearTrigger() {
    if (auto* a = _animator.get()) a->resetAllTriggers();
}

void AnimatorMachine::SetTrigger(std::string_view name) {
    if (auto* a = _animator.get()) a->setTrigger(name);
}

void AnimatorMachine::SetFloat(std::string_view name, float value) {
    if (auto* a = _animator.get()) a->setFloat(name, value);
}

void AnimatorMachine::SetBool(std::string_view name, bool value) {
    if (auto* a = _animator.get()) a->setBool(name, value);
}

float AnimatorMachine::GetFloat(std::string_view name) const {
    const auto* a = _animator.get();
    return a ? a->getFloat(name) : 0.0f;
}

int AnimatorMachine::GetInteger(std::string_view name) const {
    const auto* a = _animator.get();
    return a ? a->getInteger(name) : 0;
}

void AnimatorMachine::SetInteger(std::string_view name, int value) {
    if (auto* a = _animator.get()) a->setInteger(name, value);
}

bool AnimatorMachine::GetBool(std::string_view name) const {
    const auto* a = _animator.get();
    return a ? a->getBool(name) : false;
}

void AnimatorMachine::SetTrigger(int hash) {
    if (auto* a = _animator.get()) a->setTrigger(hash);
}

void AnimatorMachine::SetFloat(int hash, float value) {
    if (auto* a = _animator.get()) a->setFloat(hash, value);
}

void AnimatorMachine::SetBool(int hash, bool value) {
    if (auto* a = _animator.get()) a->setBool(hash, value);
}

float AnimatorMachine::GetFloat(int hash) const {
    const auto* a = _animator.get();
    return a ? a->getFloat(hash) : 0.0f;
}

bool AnimatorMachine::GetBool(int hash) const {
    const auto* a = _animator.get();
    return a ? a->getBool(hash) : false;
}

void AnimatorMachine::PlayAnim(std::string_view name, float normalizedTime) {
    if (auto* a = _animator.get()) a->play(name, -1, normalizedTime);
}

void AnimatorMachine::SetNewAnimator(engine::SceneObject& object) {
    // Matched by name: the two animators need not list their parameters alike.
    std::unordered_map<std::string, bool> kept;
    // Read before the reset below, which replaces the reference to the old animator. Parameters
    // that are not bools are kept as false, since && stops before getBool is asked for them.
    if (const auto* old = _animator.get())
        for (const auto& p : old->parameters())
            kept.emplace(p.name, p.type == engine::AnimatorParameterType::Bool && old->getBool(p.name));
    // An object without an animator leaves the reference empty: the kept values are dropped and
    // later calls read their defaults.
    _animator.reset(object.getComponent<engine::Animator>());
    auto* now = _animator.get();
    if (!now) return;
    for (const auto& p : now->parameters()) {
        if (p.type != engine::AnimatorParameterType::Bool) continue;
        // With an old bool Run = true and an old float Speed, a new bool Run gets true and a new
        // bool Speed gets false.
        if (auto it = kept.find(p.name); it != kept.end()) now->setBool(p.name, it->second);
    }
}

/*
 * Two separate checks end the object: onUpdate counts a lifetime down, and onLateUpdate looks for
 * an object that nobody holds and whose ability is idle. Both go through Destroy, where released_
 * lets only the first call pass until onEnable clears it. Because references are tested late in
 * the frame, a holder can be swapped during the updates without the object being released in
 * between.
 */
#include "combat/actions/PooledObjectBehavior.h"

#include <algorithm>

#include "combat/abilities/AbilityController.h"
#include "engine/data/Fields.h"
#include "engine/pool/Despawner.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

void PooledObjectBehavior::AddReference(engine::Object* source) {
    ++_reference;
    sources.emplace_back(source);
}

void PooledObjectBehavior::RemoveReference(engine::Object* source) {
    const engine::Ref<engine::Object> key(source);
    auto it = std::find(sources.begin(), sources.end(), key);
    if (it == sources.end()) return;
    // One removal takes one entry: with A, B, A listed, removing A leaves B, A and a count of 2.
    sources.erase(it);
    --_reference;
}

void PooledObjectBehavior::OnSpawn(engine::SpawnPool& pool) { cachePool = &pool; }

void PooledObjectBehavior::onEnable() {
    released_ = false;
    if (haveLifeTime) currentLifeTime = lifeTime;
    ability = getComponent<AbilityController>();
}

void PooledObjectBehavior::onDisable() {
    _reference = 0;
    sources.clear();
}

void PooledObjectBehavior::onUpdate() {
    if (currentLifeTime <= 0) return;
    currentLifeTime -= engine::Time::deltaTime();
    if (currentLifeTime <= 0) Destroy();
}

// Any link in the chain may be missing; without a state holder the ability counts as not running.
bool PooledObjectBehavior::AbilityRunning() const {
    AbilityController* controller = ability.get();
    IAbilityController* kind = controller ? controller->abilityControler.get() : nullptr;
    AbilityStateHolder* state = kind ? kind->State() : nullptr;
    if (!state) return false;
    return state->CurrentState == StateAbility::Preparing || state->CurrentState == StateAbility::Playing;
}

void PooledObjectBehavior::onLateUpdate() {
    if (!haveLifeTime && _reference <= 0 && !AbilityRunning()) Destroy();
}

void PooledObjectBehavior::Destroy() {
    if (released_) return;
    // Set before the hand-back, so a call to Destroy made during it returns at once.
    released_ = true;
    engine::SceneObject& object = sceneObject();
    if (engine::SpawnPool* pool = cachePool.get()) {
        pool->despawn(object, 0);
    } else if (auto* despawner = object.getComponent<engine::Despawner>()) {
        despawner->despawn(0);
    } else {
        if (AbilityController* controller = ability.get()) controller->EnableAbility(false);
        object.setActive(false);
    }
}

void PooledObjectBehavior::describe(engine::FieldList<PooledObjectBehavior>& f) {
    f.field("haveLifeTime", &PooledObjectBehavior::haveLifeTime);
    f.field("lifeTime", &PooledObjectBehavior::lifeTime);
}

ENGINE_KIND_NAMED(PooledObjectBehavior, "PooledObjectBehavior");

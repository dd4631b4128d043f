/*
 * Counts currentLifeTime down in onUpdate and, when it runs out, hands the object to the first
 * taker that DestroyObject finds. SetLifeTime writes both the length and the remaining time, so a
 * length set before the object is enabled survives the refill in onEnable.
 */
#include "combat/actions/LifeTimeObject.h"

#include "engine/data/Fields.h"
#include "engine/pool/Despawner.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

void LifeTimeObject::SetLifeTime(float time) {
    lifeTime = time;
    currentLifeTime = time;
}

void LifeTimeObject::OnSpawn(engine::SpawnPool& pool) { cachePool = &pool; }

void LifeTimeObject::onEnable() { currentLifeTime = lifeTime; }

void LifeTimeObject::onUpdate() {
    // A countdown that has run out stops here, so onUpdate calls DestroyObject once per countdown.
    if (currentLifeTime <= 0) return;
    currentLifeTime -= unscaleTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    if (currentLifeTime <= 0) DestroyObject();
}

void LifeTimeObject::DestroyObject() {
    engine::SceneObject& object = sceneObject();
    // Filled by OnSpawn, so an object that no pool spawned falls through to the next choice.
    if (engine::SpawnPool* pool = cachePool.get()) {
        pool->despawn(object, 0);
    } else if (auto* despawner = object.getComponent<engine::Despawner>()) {
        despawner->despawn(0);
    } else if (!onlyDeActive) {
        engine::Object::destroy(&object);
    } else {
        object.setActive(false);
        if (auto* listener = object.getComponent<engine::IPoolListener>()) listener->OnDespawn();
    }
}

void LifeTimeObject::describe(engine::FieldList<LifeTimeObject>& f) {
    f.field("lifeTime", &LifeTimeObject::lifeTime);
    f.field("onlyDeActive", &LifeTimeObject::onlyDeActive);
    f.field("unscaleTime", &LifeTimeObject::unscaleTime);
}

ENGINE_KIND_NAMED(LifeTimeObject, "LifeTimeObject");

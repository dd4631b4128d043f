#pragma once
// Removes its object after a fixed time of game time (or real time with unscaleTime). Every
// enabling starts a new countdown of lifeTime; a lifetime of 0 or less never counts.
// When the time is up the object goes back to the pool that spawned it, else to its
// despawner's pool, else it is destroyed, or, with onlyDeActive, switched off with the first
// pool listener on it told of the despawn.

#include "engine/pool/IPoolListener.h"
#include "engine/pool/SpawnPool.h"
#include "engine/scene/Component.h"

namespace engine {
template <class T>
class FieldList;
}

class LifeTimeObject : public engine::Component, public engine::IPoolListener {
public:
    float lifeTime = 1;
    bool onlyDeActive = false;
    bool unscaleTime = false;
    float currentLifeTime = 0;  // seconds left
    engine::Ref<engine::SpawnPool> cachePool;

    // Restarts the countdown with a new length.
    void SetLifeTime(float time);

    void OnSpawn(engine::SpawnPool& pool) override;
    void OnDespawn() override {}
    virtual void DestroyObject();

    void onEnable() override;
    void onUpdate() override;

    static void describe(engine::FieldList<LifeTimeObject>& f);
};

#pragma once
// Keeps an ability object alive while something references it (nodes add and remove
// references through ISymbiotic), or for a fixed lifetime when haveLifeTime is set, which
// then ignores the references. An object without a lifetime is released after all updates of
// the first frame in which it holds no reference and its ability is neither preparing nor
// playing (an ability made on the spot that nothing holds still plays once).
//
// Releasing: back to the pool that spawned it, else to its despawner's pool, else its ability
// is switched off and the object deactivated (not destroyed). A release happens once per life
// of the object; disabling it forgets every reference, so a reused object starts from none.
//
// A source removes only what it added: the count always equals the number of listed
// sources, so a stray or repeated removal never releases an object others still hold.

#include <vector>

#include "combat/fighter/ISymbiotic.h"
#include "engine/pool/IPoolListener.h"
#include "engine/pool/SpawnPool.h"
#include "engine/scene/Component.h"

namespace engine {
template <class T>
class FieldList;
}

class AbilityController;

class PooledObjectBehavior : public engine::Component, public ISymbiotic, public engine::IPoolListener {
public:
    bool haveLifeTime = false;
    float lifeTime = 0;
    float currentLifeTime = 0;  // seconds left
    engine::Ref<engine::SpawnPool> cachePool;
    engine::Ref<AbilityController> ability;  // found when enabled
    int _reference = 0;
    // One entry per reference held.
    std::vector<engine::Ref<engine::Object>> sources;

    int Reference() const { return _reference; }

    int GetReference() const override { return _reference; }
    void AddReference(engine::Object* source) override;
    // Drops the first entry of this source; a source that holds none changes nothing.
    void RemoveReference(engine::Object* source) override;
    void OnSpawn(engine::SpawnPool& pool) override;
    void OnDespawn() override {}

    // No caller in the game.
    void OnDeath() { Destroy(); }
    void Destroy();

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    void onLateUpdate() override;

    static void describe(engine::FieldList<PooledObjectBehavior>& f);

private:
    bool AbilityRunning() const;

    bool released_ = false;  // this life has already ended
};

/*
 * Creates pools and finds them by name. It holds references rather than the pools themselves, so a
 * pool that went with its host is skipped by lookups and its name can be used again.
 */
#include "engine/pool/PoolManager.h"

#include "engine/scene/KeptSystem.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// Every text and effect spawn asks.
PoolManager& PoolManager::current() { return keptSystem<PoolManager>(); }

SpawnPool* PoolManager::find(std::string_view name) const {
    for (const auto& p : pools_)
        if (SpawnPool* pool = p.get(); pool && pool->poolName() == name) return pool;
    return nullptr;
}

SpawnPool& PoolManager::create(PoolSettings settings) {
    if (find(settings.name)) throw InvalidOperation("a pool named \"" + settings.name + "\" exists already");
    // Dead references are removed only here, which keeps the list from growing as scenes come and
    // go.
    std::erase_if(pools_, [](const Ref<SpawnPool>& p) { return !p; });
    SceneObject& host = settings.host ? *settings.host : SceneObject::create(settings.name);
    if (settings.surviveSceneLoads) World::current().markSurvive(host);
    SpawnPool& pool = host.addComponent<SpawnPool>();
    pool.name_ = settings.name;
    pool.kind_ = settings.kind;
    pool.protection_ = settings.protection;
    pool.events_ = settings.events;
    pool.survives_ = settings.surviveSceneLoads;
    pools_.emplace_back(&pool);
    // Items come last: adding one makes its instances at once and may log the pool's name, so the
    // fields above must be set.
    for (auto& item : settings.items) pool.addItem(std::move(item));
    return pool;
}

std::vector<SpawnPool*> PoolManager::pools() const {
    std::vector<SpawnPool*> out;
    for (const auto& p : pools_)
        if (SpawnPool* pool = p.get()) out.push_back(pool);
    return out;
}

}  // namespace engine

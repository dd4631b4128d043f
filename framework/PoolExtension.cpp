/*
 * Turns requests for a template into instances taken from one shared pool. Pre-filling and
 * spawning both reject a null template first, then go through ensure, which finds or builds the
 * pool and the template's item. Pre-filling then grows the item if it is too small, while spawning
 * takes an instance out. The pool is looked up by name on each call, so no pointer to it is kept
 * here between calls.
 */
#include "framework/PoolExtension.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/math/Vector3.h"
#include "engine/pool/PoolManager.h"

namespace {

engine::PoolItemSettings itemFor(const engine::ObjectTemplate& prefab, int poolSize) {
    engine::PoolItemSettings item;
    item.prefab = const_cast<engine::ObjectTemplate*>(&prefab);
    item.size = poolSize;
    item.resize = engine::PoolResize::AlwaysExpand;
    item.notification = engine::PoolNotification::Listeners;
    return item;
}

// The shared pool with an item for the template; the item is made with poolSize.
engine::SpawnPool& ensure(const engine::ObjectTemplate& prefab, int poolSize, engine::PoolItem*& item) {
    engine::PoolManager& pools = engine::PoolManager::current();
    engine::SpawnPool* pool = pools.find(PoolExtension::CommonPoolName);
    if (!pool) {
        engine::PoolSettings settings;
        settings.name = PoolExtension::CommonPoolName;
        settings.kind = engine::PoolKind::DynamicList;
        settings.protection = false;
        settings.events = false;
        settings.surviveSceneLoads = false;
        // The first item travels with the settings, so the lookup after creation finds it without
        // a call to addItem.
        settings.items.push_back(itemFor(prefab, poolSize));
        pool = &pools.create(std::move(settings));
        // Events are off in the settings and go on only once create has returned.
        pool->events(true);
        item = pool->findItem(prefab);
        return *pool;
    }
    item = pool->findItem(prefab);
    if (!item) item = &pool->addItem(itemFor(prefab, poolSize));
    return *pool;
}

// Callers must return on false, since they dereference the template right after this check.
bool present(const engine::ObjectTemplate* prefab, const char* operation) {
    if (prefab) return true;
    engine::Log::warning(std::string("PoolExtension.") + operation + ": no template given, nothing spawned");
    return false;
}

}  // namespace

void PoolExtension::CreatOrExpandPool(const engine::ObjectTemplate* prefab, std::string_view, int poolSize,
                                      engine::Transform*) {
    if (!present(prefab, "CreatOrExpandPool")) return;
    engine::PoolItem* item = nullptr;
    engine::SpawnPool& pool = ensure(*prefab, poolSize, item);
    // ensure sizes only a new item, so an existing one may be smaller: size 5 with poolSize 8
    // grows to 8, while size 10 stays.
    if (item->size() < poolSize) pool.expand(*item, poolSize);
}

engine::SceneObject* PoolExtension::SpawnFromPool(const engine::ObjectTemplate* prefab, std::string_view poolName,
                                                  int poolSize, engine::Transform* parent) {
    engine::Ref<engine::SpawnPool> pool;
    return SpawnFromPool(prefab, poolName, pool, poolSize, parent);
}

engine::SceneObject* PoolExtension::SpawnFromPool(const engine::ObjectTemplate* prefab, std::string_view,
                                                  engine::Ref<engine::SpawnPool>& pool, int poolSize,
                                                  engine::Transform* parent) {
    // Cleared before the template check, so a failed call does not leave the caller holding a
    // handle from earlier use.
    pool = nullptr;
    if (!present(prefab, "SpawnFromPool")) return nullptr;
    engine::PoolItem* item = nullptr;
    engine::SpawnPool& common = ensure(*prefab, poolSize, item);
    pool = &common;
    return common.spawn(*prefab, engine::Vector3::zero(), prefab->localRotation(), parent);
}

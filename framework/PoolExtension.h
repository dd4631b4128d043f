#pragma once
// Every pooled spawn of the game goes through one shared pool, "Common", whatever pool name
// the caller passes. The pool is made on first use in the active scene (it does not survive
// scene loads), as a list-backed pool without protection and with events on; each template
// gets one item there on first use, sized by that call's poolSize, always expanding when
// every instance is out and notifying the instance's pool listeners.
//
// After a scene change the old pool is gone with its scene; the next use makes it again.
// An absent template spawns nothing: the result is null and a warning is logged, so callers
// check what they get back.

#include <string_view>

#include "engine/assets/ObjectTemplate.h"
#include "engine/pool/SpawnPool.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

class PoolExtension {
public:
    static constexpr const char* CommonPoolName = "Common";

    // Makes sure "Common" holds an item for the template; an existing item smaller than
    // poolSize grows to it. poolName and parent are not used.
    static void CreatOrExpandPool(const engine::ObjectTemplate* prefab, std::string_view poolName, int poolSize,
                                  engine::Transform* parent = nullptr);

    // Makes sure "Common" holds an item for the template (poolSize counts only when the item
    // is made; an existing item is never grown here), then spawns one instance at the world
    // origin with the template's own local rotation under `parent` (none: top level) and
    // returns it. The caller places it.
    static engine::SceneObject* SpawnFromPool(const engine::ObjectTemplate* prefab, std::string_view poolName,
                                              int poolSize, engine::Transform* parent = nullptr);
    // The same, also handing back the shared pool.
    static engine::SceneObject* SpawnFromPool(const engine::ObjectTemplate* prefab, std::string_view poolName,
                                              engine::Ref<engine::SpawnPool>& pool, int poolSize,
                                              engine::Transform* parent = nullptr);

    // Typed forms: the spawned root's T, or null when nothing spawned or the root has no T.
    template <class T>
    static T* SpawnFromPool(const engine::ObjectTemplate* prefab, std::string_view poolName, int poolSize,
                            engine::Transform* parent = nullptr) {
        engine::SceneObject* o = SpawnFromPool(prefab, poolName, poolSize, parent);
        return o ? o->getComponent<T>() : nullptr;
    }
    template <class T>
    static T* SpawnFromPool(const engine::ObjectTemplate* prefab, std::string_view poolName,
                            engine::Ref<engine::SpawnPool>& pool, int poolSize, engine::Transform* parent = nullptr) {
        engine::SceneObject* o = SpawnFromPool(prefab, poolName, pool, poolSize, parent);
        return o ? o->getComponent<T>() : nullptr;
    }
};

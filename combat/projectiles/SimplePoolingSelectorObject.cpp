/*
 * Resolves one template through the asset selector and takes instances of it from the common pool.
 * Spawning and preloading go through the same template lookup and pool name, so objects made ahead
 * by Preload are there for later GetSceneObject calls.
 */
#include "combat/projectiles/SimplePoolingSelectorObject.h"

#include <algorithm>

#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"
#include "framework/PoolExtension.h"

ENGINE_KIND(SimplePoolingSelectorObject);

engine::ObjectTemplate* SimplePoolingSelectorObject::GetNextTemplate(const IBlackBoard* blackBoard) {
    return asset.GetObjet(blackBoard);
}

engine::SceneObject* SimplePoolingSelectorObject::GetSceneObject(const IBlackBoard* blackBoard) {
    engine::ObjectTemplate* t = GetNextTemplate(blackBoard);
    // A selector that yields no template gives null, so callers must check the result.
    return t ? PoolExtension::SpawnFromPool(t, PoolExtension::CommonPoolName, 1) : nullptr;
}

void SimplePoolingSelectorObject::Preload() {
    // With preloadCount 0 the pool still gets max(1, 0) = 1 instance.
    if (engine::ObjectTemplate* t = GetNextTemplate(BlackBoard))
        PoolExtension::CreatOrExpandPool(t, PoolExtension::CommonPoolName, std::max(1, preloadCount));
}

void SimplePoolingSelectorObject::describe(engine::FieldList<SimplePoolingSelectorObject>& f) {
    f.base<PoolingSelectorObject>();
    f.field("asset", &SimplePoolingSelectorObject::asset);
    f.field("preloadCount", &SimplePoolingSelectorObject::preloadCount);
    f.field("offset", &SimplePoolingSelectorObject::offset);
}

#include "engine/pool/Despawner.h"

#include "engine/data/Kinds.h"
#include "engine/pool/SpawnPool.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void Despawner::despawn(float delay) {
    if (SpawnPool* p = pool.get()) p->despawn(sceneObject(), delay);
    else Object::destroy(&sceneObject());
}

}  // namespace engine

ENGINE_KIND_NAMED(engine::Despawner, "Despawner");

/*
 * Hands an instance back to its pool, and on destruction reports its slot as free for the item's
 * next new instance.
 */
#include "engine/pool/Despawner.h"

#include <algorithm>

#include "engine/data/Kinds.h"
#include "engine/pool/SpawnPool.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Despawner::~Despawner() {
    // Only lowers the value, because makeInstance searches upwards from it.
    if (std::shared_ptr<size_t> firstFree = firstFree_.lock()) *firstFree = std::min(*firstFree, slot_);
}

void Despawner::despawn(float delay) {
    if (SpawnPool* p = pool.get()) p->despawn(sceneObject(), delay);
    else Object::destroy(&sceneObject());
}

}  // namespace engine

ENGINE_KIND_NAMED(engine::Despawner, "Despawner");

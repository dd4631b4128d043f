/*
 * Keeps one component list per world and hands out its live entries. The first request fills the
 * list by a full search, and later ones reuse it until changeScene empties it.
 */
#include "framework/SceneComponentExtension.h"

namespace {

// Per world, so that a fresh world never sees another world's list.
class ComponentCache : public engine::WorldSystem {
public:
    // Kept apart from the list because a completed search may find nothing, and testing for
    // emptiness would then repeat it.
    bool filled = false;
    std::vector<engine::Ref<engine::Component>> components;
};

}  // namespace

std::vector<engine::Component*> SceneComponentExtension::AllComponents() {
    ComponentCache& cache = engine::World::current().system<ComponentCache>();
    if (!cache.filled) {
        cache.filled = true;
        for (engine::Component* c : FindObjectsOfTypeAll<engine::Component>()) cache.components.emplace_back(c);
    }
    std::vector<engine::Component*> live;
    live.reserve(cache.components.size());
    for (const auto& r : cache.components)
        if (engine::Component* c = r.get()) live.push_back(c);
    return live;
}

void SceneComponentExtension::changeScene() {
    ComponentCache& cache = engine::World::current().system<ComponentCache>();
    cache.filled = false;
    cache.components.clear();
}

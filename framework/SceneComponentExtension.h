#pragma once
// Whole-world component searches. AllComponents is cached per world until changeScene();
// components destroyed since the cache was filled are left out of what it returns, but
// components created since are not added until the cache is refilled.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/World.h"

class SceneComponentExtension {
public:
    // Every T in every loaded scene (the persistent one last), inactive ones included, scene
    // by scene in load order and in hierarchy order within a scene.
    template <class T>
    static std::vector<T*> FindObjectsOfTypeAll() {
        return engine::World::current().findObjectsOfType<T>(true);
    }

    // Every live component of the cached list, filled on first use.
    static std::vector<engine::Component*> AllComponents();
    // Forgets the cache.
    static void changeScene();
};

#pragma once
// The ability that spawned a projectile, as the projectile sees it.

#include <functional>

namespace engine {
class SceneObject;
}
class Projectile;

class IProjectileSpawner {
public:
    using SpawnCallback = std::function<void(engine::SceneObject*)>;

    virtual ~IProjectileSpawner() = default;

    // The projectile ended; it is detached from its particle here.
    virtual void OnDestroyProjectile(Projectile* projectile, bool fromLifeTime) = 0;
    virtual const SpawnCallback& OnSpawnProjectileEvent() const = 0;
    virtual void OnSpawnProjectileEvent(SpawnCallback callback) = 0;
    // A new projectile object rides the particle.
    virtual void OnSpawnObject(engine::SceneObject* object, int particleID) = 0;
};

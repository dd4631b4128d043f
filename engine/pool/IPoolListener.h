#pragma once
// Implemented by components that want to know when their object is taken from a pool and
// put back. Every listener component of the instance (its object and descendants, in
// hierarchy order) is called: OnSpawn after the instance has been enabled, OnDespawn before it
// is disabled.

namespace engine {

class SpawnPool;

class IPoolListener {
public:
    virtual ~IPoolListener() = default;
    virtual void OnSpawn(SpawnPool& pool) = 0;
    virtual void OnDespawn() = 0;
};

}  // namespace engine

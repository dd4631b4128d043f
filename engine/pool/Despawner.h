#pragma once
// Put on every instance a pool makes: returns its own object to that pool. When the pool is
// gone (its scene unloaded), despawning destroys the object instead.

#include <memory>

#include "engine/scene/Component.h"

namespace engine {

class SpawnPool;

class Despawner final : public Component {
public:
    Ref<SpawnPool> pool;

    void despawn(float delay = 0);

    ~Despawner() override;

private:
    friend class SpawnPool;
    size_t slot_ = 0;  // the instance's place in its item
    const void* item_ = nullptr;
    // The item's first free slot: the instance's slot is free once it goes.
    std::weak_ptr<size_t> firstFree_;
};

}  // namespace engine

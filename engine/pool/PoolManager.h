#pragma once
// The pools of the current world by name. A pool is created on a host object: the one given,
// else a new top-level object named after the pool in the active scene, so the pool lives in
// that scene (or survives scene loads when asked).

#include <string>
#include <string_view>
#include <vector>

#include "engine/pool/SpawnPool.h"
#include "engine/scene/World.h"

namespace engine {

struct PoolSettings {
    std::string name;
    PoolKind kind = PoolKind::DynamicList;
    bool protection = false;
    bool events = false;
    bool surviveSceneLoads = false;
    SceneObject* host = nullptr;
    std::vector<PoolItemSettings> items;
};

class PoolManager final : public WorldSystem {
public:
    static PoolManager& current();

    // Absent when no live pool has the name.
    SpawnPool* find(std::string_view name) const;
    // InvalidOperation when a live pool already has the name.
    SpawnPool& create(PoolSettings settings);
    std::vector<SpawnPool*> pools() const;

private:
    std::vector<Ref<SpawnPool>> pools_;
};

}  // namespace engine

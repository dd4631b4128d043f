#pragma once
// A named pool of template instances, living as a component on its host object (so it goes
// away with the host's scene, taking the waiting instances with it).
//
// Each template has an item: its settings and its instances. Instances are made inactive
// under the host, each with a Despawner pointing back at the pool.
//   spawn      reuses a waiting instance of the template, else makes one when the item's
//              resize rule allows; places it (world position and rotation) under `parent`
//              (none: the top level of the pool's scene), activates it (creation and enable
//              hooks run), then calls OnSpawn(pool) on every IPoolListener of the instance
//   despawn    OnDespawn on every listener, then deactivates the instance and puts it back
//              under the host; with a delay, later (game time), unless the instance was
//              despawned and spawned again meanwhile
// Instances destroyed elsewhere (with another scene, or by code) are forgotten.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Signal.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class SceneObject;
class Transform;
class IPoolListener;

// Storage kinds of the pooling service; all behave alike here.
enum class PoolKind { FixedArray = 0, Array = 1, DynamicList = 2 };

// What spawn does when every instance of a template is out.
enum class PoolResize {
    Fixed = 0,          // spawns nothing (logged)
    RecycleOldest = 1,  // despawns the instance spawned longest ago and spawns it again
    AlwaysExpand = 2,   // makes a new instance
};

enum class PoolNotification {
    None = 0,
    Listeners = 1,  // OnSpawn / OnDespawn on every IPoolListener of the instance
};

struct PoolItemSettings {
    Ref<ObjectTemplate> prefab;
    int size = 1;  // instances made at once
    PoolResize resize = PoolResize::AlwaysExpand;
    PoolNotification notification = PoolNotification::Listeners;
};

class PoolItem {
public:
    const ObjectTemplate* prefab() const { return prefab_.get(); }
    int size() const { return size_; }
    PoolResize resize() const { return resize_; }
    PoolNotification notification() const { return notification_; }

    int count() const;         // live instances, out or waiting
    int spawnedCount() const;  // out
    int waitingCount() const { return count() - spawnedCount(); }
    std::vector<SceneObject*> instances() const;

private:
    friend class SpawnPool;
    struct Instance {
        Ref<SceneObject> object;
        bool spawned = false;
        unsigned generation = 0;  // moves on at every spawn
        unsigned long long spawnOrder = 0;
    };
    Ref<ObjectTemplate> prefab_;
    int size_ = 0;
    PoolResize resize_ = PoolResize::AlwaysExpand;
    PoolNotification notification_ = PoolNotification::Listeners;
    std::vector<Instance> instances_;  // slots of destroyed instances are reused
    // Slots that may hold a waiting instance, lowest first (a min-heap checked when taken),
    // so a spawn finds the first waiting instance without a walk over those out.
    std::vector<size_t> waiting_;
    // Every slot below this one holds a live instance, unless one's Despawner went since and
    // lowered it; shared with the despawners, which may outlive the item.
    std::shared_ptr<size_t> firstFree_ = std::make_shared<size_t>(0);
    void markWaiting(size_t index);
    size_t firstWaiting();  // instances_.size() when none
};

class SpawnPool final : public Component {
public:
    const std::string& poolName() const { return name_; }
    PoolKind kind() const { return kind_; }
    // A protected pool refuses objects it did not make (logged); an unprotected one destroys them.
    bool protection() const { return protection_; }
    // With events on, `spawned` and `despawned` are raised after the listener callbacks.
    bool events() const { return events_; }
    void events(bool value) { events_ = value; }
    bool survivesSceneLoads() const { return survives_; }

    Signal<SceneObject&> spawned;
    Signal<SceneObject&> despawned;

    PoolItem* findItem(const ObjectTemplate& prefab);
    // Makes `size` instances at once.
    PoolItem& addItem(PoolItemSettings settings);
    // Grows an item to at least `size` instances (never shrinks it).
    void expand(PoolItem& item, int size);
    const std::vector<std::unique_ptr<PoolItem>>& items() const { return items_; }

    // A template without an item gets one (size 1, always expanding, listeners notified).
    SceneObject* spawn(const ObjectTemplate& prefab, const Vector3& position, const Quaternion& rotation,
                       Transform* parent = nullptr);
    void despawn(SceneObject& instance, float delay = 0);
    bool isSpawned(const SceneObject& instance) const;
    // Made by this pool and still alive.
    bool owns(const SceneObject& instance) const;

private:
    friend class PoolManager;
    struct Slot {
        PoolItem* item = nullptr;
        size_t index = 0;
    };
    Slot slotOf(const SceneObject& instance) const;
    size_t makeInstance(PoolItem& item);
    void despawnNow(PoolItem& item, size_t index);
    void notify(PoolItem& item, size_t index, SceneObject& instance, bool spawning);

    std::string name_;
    PoolKind kind_ = PoolKind::DynamicList;
    bool protection_ = false;
    bool events_ = false;
    bool survives_ = false;
    std::vector<std::unique_ptr<PoolItem>> items_;
    unsigned long long spawnCounter_ = 0;
};

}  // namespace engine

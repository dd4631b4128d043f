/*
 * Keeps instances of templates for reuse, one item per template, each instance in a numbered slot.
 * spawn takes the lowest waiting slot, or makes or recycles an instance as the item's resize rule
 * says, then places, enables and announces it; despawn reverses this and puts the slot back in the
 * waiting heap. A Despawner on each instance remembers its item and slot, so the way back rarely
 * needs a search. Listeners run in the middle of both paths and may change the pool or destroy the
 * instance, so references are checked again after them.
 */
#include "engine/pool/SpawnPool.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <span>

#include "engine/core/Log.h"
#include "engine/math/Matrix4x4.h"
#include "engine/pool/Despawner.h"
#include "engine/pool/IPoolListener.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

// Counts live objects, not slots: a slot whose object was destroyed stays in the list until a new
// instance fills it.
int PoolItem::count() const {
    int n = 0;
    for (const auto& in : instances_) n += bool(in.object);
    return n;
}

int PoolItem::spawnedCount() const {
    int n = 0;
    for (const auto& in : instances_) n += in.object && in.spawned;
    return n;
}

std::vector<SceneObject*> PoolItem::instances() const {
    std::vector<SceneObject*> out;
    for (const auto& in : instances_)
        if (SceneObject* o = in.object.get()) out.push_back(o);
    return out;
}

// The reversed comparison makes this a min-heap, with the lowest slot at the front.
void PoolItem::markWaiting(size_t index) {
    waiting_.push_back(index);
    std::push_heap(waiting_.begin(), waiting_.end(), std::greater<>());
}

// Spawning leaves a slot's entry in the heap; entries that no longer wait are dropped here when
// they reach the front. With slots 0, 1 and 2 waiting and 0 then spawned, the next call drops 0
// and returns 1. The number of slots means none waits.
size_t PoolItem::firstWaiting() {
    while (!waiting_.empty()) {
        const size_t i = waiting_.front();
        if (i < instances_.size() && instances_[i].object && !instances_[i].spawned) return i;
        std::pop_heap(waiting_.begin(), waiting_.end(), std::greater<>());
        waiting_.pop_back();
    }
    return instances_.size();
}

PoolItem* SpawnPool::findItem(const ObjectTemplate& prefab) {
    for (auto& item : items_)
        if (item->prefab_.get() == &prefab) return item.get();
    return nullptr;
}

PoolItem& SpawnPool::addItem(PoolItemSettings settings) {
    if (!settings.prefab) throw ArgumentError("a pool item needs a template");
    // A template has one item per pool; adding it again keeps the first item's settings and
    // ignores the new ones.
    if (PoolItem* existing = findItem(*settings.prefab)) {
        Log::warning("pool \"" + name_ + "\" already has an item for \"" + settings.prefab->name() + "\"");
        return *existing;
    }
    auto item = std::make_unique<PoolItem>();
    item->prefab_ = settings.prefab;
    item->resize_ = settings.resize;
    item->notification_ = settings.notification;
    PoolItem& ref = *item;
    // The item is held by pointer, so its address survives growth of the list; each Despawner
    // stores that address.
    items_.push_back(std::move(item));
    expand(ref, settings.size);
    return ref;
}

void SpawnPool::expand(PoolItem& item, int size) {
    if (size > item.size_) item.size_ = size;
    while (item.count() < size) makeInstance(item);
}

// Fills the lowest empty slot before adding one. With slots 0 to 3 live and the object in 1
// destroyed, its Despawner lowers firstFree to 1; the next instance goes there and firstFree
// becomes 2.
size_t SpawnPool::makeInstance(PoolItem& item) {
    SceneObject& o = item.prefab_->instantiate(&transform(), false);
    size_t& firstFree = *item.firstFree_;
    size_t index = std::min(firstFree, item.instances_.size());
    while (index < item.instances_.size() && item.instances_[index].object) ++index;
    if (index == item.instances_.size()) item.instances_.emplace_back();
    PoolItem::Instance fresh;
    fresh.object = Ref<SceneObject>(&o);
    item.instances_[index] = std::move(fresh);
    firstFree = index + 1;
    item.markWaiting(index);
    // A fresh copy's lookups all miss, and a miss would cast every component.
    Despawner* carried = o.exactComponent<Despawner>();
    Despawner& d = carried ? *carried : o.addComponent<Despawner>();
    d.pool = this;
    d.item_ = &item;
    d.slot_ = index;
    d.firstFree_ = item.firstFree_;
    return index;
}

// Trusts the Despawner's record only if the slot still holds this very object; otherwise it
// searches all slots. An empty item in the result means the object is not of this pool.
SpawnPool::Slot SpawnPool::slotOf(const SceneObject& instance) const {
    if (const Despawner* d = instance.getComponent<Despawner>(); d && d->pool.get() == this) {
        for (const auto& item : items_)
            if (item.get() == d->item_ && d->slot_ < item->instances_.size() &&
                item->instances_[d->slot_].object.get() == &instance)
                return Slot{item.get(), d->slot_};
    }
    for (const auto& item : items_)
        for (size_t i = 0; i < item->instances_.size(); ++i)
            if (item->instances_[i].object.get() == &instance) return Slot{item.get(), i};
    return {};
}

bool SpawnPool::owns(const SceneObject& instance) const { return slotOf(instance).item != nullptr; }

bool SpawnPool::isSpawned(const SceneObject& instance) const {
    Slot s = slotOf(instance);
    return s.item && s.item->instances_[s.index].spawned;
}

namespace {
// The placement setPositionAndRotation makes, for one difference: under a parent whose world
// matrix is the identity to the bit (a pool's host at the origin, where texts wait and rise)
// the inverse it would work out is always the same one, so it is worked out once.
void spawnPoolPlace(Transform& t, const Vector3& position, const Quaternion& rotation) {
    static const Matrix4x4 unit = Matrix4x4::identity();
    const Transform* parent = t.parent();
    // The comparison is bitwise, so a matrix holding a negative zero takes the general path, which
    // places the object just as well.
    if (!parent || std::memcmp(parent->localToWorldMatrix().m.data(), unit.m.data(), sizeof unit.m) != 0) {
        t.setPositionAndRotation(position, rotation);
        return;
    }
    static const Matrix4x4 unitInverse = unit.inverse();
    t.rotation(rotation);
    t.localPosition(unitInverse.multiplyPoint3x4(position));
}
}  // namespace

void SpawnPool::notify(PoolItem& item, size_t, SceneObject& instance, bool spawning) {
    if (item.notification_ != PoolNotification::Listeners) return;
    World& world = World::current();
    // On the stack: a listener may spawn from this pool, move the item's slots, or look up on
    // the instance (which may overwrite the object's kept list).
    constexpr size_t Few = 4;
    IPoolListener* few[Few];
    std::vector<IPoolListener*> many;
    std::span<IPoolListener*> listeners;
    bool done = false;
    // Without children, the object's own components are all there is to ask, and up to four
    // listeners need no allocation.
    if (instance.transform().childCount() == 0) {
        const ComponentSpan<IPoolListener> kept = instance.componentSpan<IPoolListener>();
        if (kept.size() <= Few) {
            for (size_t i = 0; i < kept.size(); ++i) few[i] = kept[i];
            listeners = {few, kept.size()};
            done = true;
        }
    }
    if (!done) {
        many = instance.getComponentsInChildren<IPoolListener>(true);
        listeners = many;
    }
    for (IPoolListener* l : listeners) {
        if (spawning) world.guarded("OnSpawn", [&] { l->OnSpawn(*this); });
        else world.guarded("OnDespawn", [&] { l->OnDespawn(); });
    }
}

SceneObject* SpawnPool::spawn(const ObjectTemplate& prefab, const Vector3& position, const Quaternion& rotation,
                              Transform* parent) {
    PoolItem* item = findItem(prefab);
    // A template the pool has not seen gets an item with the default settings.
    if (!item) item = &addItem(PoolItemSettings{Ref<ObjectTemplate>(const_cast<ObjectTemplate*>(&prefab))});

    size_t index = item->firstWaiting();
    if (index == item->instances_.size()) {
        switch (item->resize_) {
            case PoolResize::AlwaysExpand:
                index = makeInstance(*item);
                break;
            case PoolResize::RecycleOldest: {
                // Nothing waits at this point, so every live instance is out and the lowest
                // spawnOrder is the oldest: orders 5, 3 and 9 pick slot 1. It is despawned first,
                // so its listeners hear OnDespawn before OnSpawn.
                for (size_t i = 0; i < item->instances_.size(); ++i) {
                    const auto& in = item->instances_[i];
                    if (in.object && (index == item->instances_.size() ||
                                      in.spawnOrder < item->instances_[index].spawnOrder))
                        index = i;
                }
                if (index == item->instances_.size()) index = makeInstance(*item);
                else despawnNow(*item, index);
                break;
            }
            case PoolResize::Fixed:
                Log::warning("pool \"" + name_ + "\": every instance of \"" + prefab.name() + "\" is out");
                return nullptr;
        }
    }

    PoolItem::Instance& in = item->instances_[index];
    // Marked before any callback runs, so a spawn made from a listener cannot pick this slot.
    in.spawned = true;
    ++in.generation;
    in.spawnOrder = ++spawnCounter_;
    // A copy, because a listener that spawns may grow the slot list and leave `in` dangling.
    Ref<SceneObject> object = in.object;
    // The parent comes first because the placement is worked out against it; enabling comes after
    // both, so the object wakes up in its final place.
    object->transform().setParent(parent, false);
    spawnPoolPlace(object->transform(), position, rotation);
    object->setActive(true);
    if (object) notify(*item, index, *object, true);
    if (object && events_) spawned.invoke(*object);
    // Null when a callback destroyed the object.
    return object.get();
}

void SpawnPool::despawn(SceneObject& instance, float delay) {
    const Slot s = slotOf(instance);
    if (!s.item) {
        if (protection_) {
            Log::error("pool \"" + name_ + "\": \"" + instance.name() + "\" was not made by this pool; it is left as it is");
        } else {
            Log::warning("pool \"" + name_ + "\": \"" + instance.name() + "\" was not made by this pool; it is destroyed");
            Object::destroy(&instance);
        }
        return;
    }
    if (delay > 0) {
        // A delayed call belongs to one spawn: if it was made at generation 3 and the instance has
        // since been reused as 4, it does nothing.
        const unsigned generation = s.item->instances_[s.index].generation;
        Ref<SceneObject> target(&instance);
        invoke("despawn", delay, [this, target, generation] {
            SceneObject* o = target.get();
            if (!o) return;
            const Slot now = slotOf(*o);
            // Despawned and spawned again meanwhile: that later spawn is not this call's.
            if (now.item && now.item->instances_[now.index].generation == generation) despawnNow(*now.item, now.index);
        });
        return;
    }
    despawnNow(*s.item, s.index);
}

void SpawnPool::despawnNow(PoolItem& item, size_t index) {
    PoolItem::Instance& in = item.instances_[index];
    // Despawning a waiting instance has no effect, so its slot is not queued again.
    if (!in.spawned) return;
    Ref<SceneObject> object = in.object;
    if (!object) return;
    // Cleared before the listeners run, so a despawn of the same object from OnDespawn ends at the
    // check above.
    in.spawned = false;
    item.markWaiting(index);
    notify(item, index, *object, false);
    if (object && events_) despawned.invoke(*object);
    if (!object) return;
    object->setActive(false);
    // Returns the instance to the pool's host, so it no longer depends on the parent it was
    // spawned under.
    object->transform().setParent(&transform(), false);
}

}  // namespace engine

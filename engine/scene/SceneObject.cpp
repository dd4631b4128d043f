#include "engine/scene/SceneObject.h"

#include <cstdint>
#include <typeinfo>

#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// What a cast to a wanted kind gives for each class of component. A class's layout is fixed,
// so the offset one dynamic_cast finds holds for every component of that class: whole-scene
// searches then cost a table probe per component instead of a failed walk of its bases.
class SceneObjectCastMemo {
public:
    void* cast(const void* type, Component* c, void* (*slow)(Component*)) {
        if (!c) return nullptr;
        const std::type_info* kind = &typeid(*c);
        const size_t mask = slots_.size() - 1;
        for (size_t i = probe(type, kind) & mask;; i = (i + 1) & mask) {
            const Slot& s = slots_[i];
            if (s.type == type && s.kind == kind)
                return s.offset == None ? nullptr : reinterpret_cast<void*>(reinterpret_cast<intptr_t>(c) + s.offset);
            if (!s.type) break;
        }
        void* found = slow(c);
        remember(type, kind, found ? reinterpret_cast<intptr_t>(found) - reinterpret_cast<intptr_t>(c) : None);
        return found;
    }

private:
    static constexpr intptr_t None = INTPTR_MIN;
    struct Slot {
        const void* type = nullptr;
        const std::type_info* kind = nullptr;
        intptr_t offset = 0;
    };
    static size_t probe(const void* type, const std::type_info* kind) {
        const auto a = reinterpret_cast<uintptr_t>(type), b = reinterpret_cast<uintptr_t>(kind);
        return static_cast<size_t>(((a >> 4) * 0x9E3779B97F4A7C15ull) ^ (b >> 4));
    }
    void remember(const void* type, const std::type_info* kind, intptr_t offset) {
        if ((used_ + 1) * 2 > slots_.size()) {
            std::vector<Slot> old(slots_.size() * 2);
            old.swap(slots_);
            used_ = 0;
            for (const Slot& s : old)
                if (s.type) remember(s.type, s.kind, s.offset);
        }
        const size_t mask = slots_.size() - 1;
        size_t i = probe(type, kind) & mask;
        while (slots_[i].type) i = (i + 1) & mask;
        slots_[i] = {type, kind, offset};
        ++used_;
    }
    std::vector<Slot> slots_ = std::vector<Slot>(256);
    size_t used_ = 0;
};

SceneObjectCastMemo& sceneObjectCasts() {
    thread_local SceneObjectCastMemo memo;  // service threads may search too
    return memo;
}

}  // namespace

// Kept answers of getComponent and getComponents, valid for the component list they were
// found in. Lists only grow through attach, which drops them, and only shrink at a removal or
// the object's end, which shows in the size: a kept answer is always what a scan would find
// now, pending destroys included (they stay listed until the end of the frame).
struct SceneObject::LookupCache {
    struct Entry {
        const void* type;
        void* found;
    };
    struct ListEntry {
        const void* type;
        std::vector<void*> found;
    };
    // A fighter is asked about a dozen types a frame; past this the oldest answer gives way.
    static constexpr size_t Capacity = 16;
    size_t listSize = 0;
    size_t next = 0;
    size_t nextList = 0;
    std::vector<Entry> entries;
    // Slots past `listCount` are spare: their vectors keep their storage for reuse.
    size_t listCount = 0;
    std::vector<ListEntry> lists;

    void forget() {
        entries.clear();
        next = 0;
        listCount = 0;
        nextList = 0;
    }

    static LookupCache& forList(std::unique_ptr<LookupCache>& cache, size_t listSize) {
        if (!cache) {
            cache = std::make_unique<LookupCache>();
            cache->entries.reserve(4);
            cache->listSize = listSize;
        } else if (cache->listSize != listSize) {
            cache->listSize = listSize;
            cache->forget();
        }
        return *cache;
    }
};

void* const* SceneObject::knownLookup(const void* type) const {
    LookupCache* cache = lookups_.get();
    if (!cache || cache->listSize != components_.size()) return nullptr;
    for (auto& e : cache->entries)
        if (e.type == type) return &e.found;
    return nullptr;
}

void SceneObject::keepLookup(const void* type, void* found) const {
    LookupCache& cache = LookupCache::forList(lookups_, components_.size());
    if (cache.entries.size() < LookupCache::Capacity) {
        cache.entries.push_back({type, found});
        return;
    }
    cache.entries[cache.next] = {type, found};
    cache.next = (cache.next + 1) % LookupCache::Capacity;
}

void* SceneObject::lookupFirst(const void* type, ComponentCast cast) const {
    SceneObjectCastMemo& casts = sceneObjectCasts();
    void* found = nullptr;
    for (const auto& c : components_)
        if ((found = casts.cast(type, c.get(), cast))) break;
    keepLookup(type, found);
    return found;
}

const std::vector<void*>& SceneObject::lookupAll(const void* type, ComponentCast cast) const {
    LookupCache& cache = LookupCache::forList(lookups_, components_.size());
    for (size_t i = 0; i < cache.listCount; ++i)
        if (cache.lists[i].type == type) return cache.lists[i].found;
    LookupCache::ListEntry* slot;
    if (cache.listCount < LookupCache::Capacity) {
        if (cache.listCount == cache.lists.size()) {
            // Room for a few at once: a scene search asks each object about the types it looks for.
            if (cache.lists.empty()) cache.lists.reserve(4);
            cache.lists.push_back({});
        }
        slot = &cache.lists[cache.listCount++];
    } else {
        slot = &cache.lists[cache.nextList];
        cache.nextList = (cache.nextList + 1) % LookupCache::Capacity;
    }
    slot->type = type;
    slot->found.clear();
    SceneObjectCastMemo& casts = sceneObjectCasts();
    for (const auto& c : components_)
        if (void* t = casts.cast(type, c.get(), cast)) slot->found.push_back(t);
    return slot->found;
}

SceneObject::SceneObject(std::string name, bool active) : Object(std::move(name)), activeSelf_(active) {
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->owner_ = this;
    t->sequence_ = World::current().nextSequence();
    t->hooks_ = 0;
    components_.push_back(std::move(t));
}

SceneObject::~SceneObject() {
    // Children first, then own components (the transform last).
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

SceneObject& SceneObject::create(std::string name, bool active) {
    World& w = World::current();
    std::unique_ptr<SceneObject> o(new SceneObject(std::move(name), active));
    SceneObject& ref = *o;
    w.adopt(std::move(o), w.activeScene());
    return ref;
}

SceneObject& SceneObject::create(std::string name, Transform& parent, bool active) {
    SceneObject& o = create(std::move(name), false);
    o.transform().setParent(&parent, false);
    if (active) o.setActive(true);
    return o;
}

Scene* SceneObject::scene() const {
    const SceneObject* top = this;
    while (top->parent_) top = top->parent_;
    return top->scene_;
}

void SceneObject::setActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    World::current().refreshActive(*this);
}

void SceneObject::layer(int value) {
    if (value < 0 || value > 31) throw ArgumentError("layer must be within 0..31");
    layer_ = value;
}

Component& SceneObject::attach(std::unique_ptr<Component> component, uint32_t hookMask) {
    if (!component) throw ArgumentError("attach needs a component");
    Component& c = *component;
    c.owner_ = this;
    c.hooks_ = hookMask;
    components_.push_back(std::move(component));
    if (lookups_) lookups_->forget();  // a new component may answer a kept miss
    World& w = World::current();
    c.sequence_ = w.nextSequence();
    w.registerComponent(c);
    if (!dying_) w.sync(c);
    return c;
}

SceneObject* SceneObject::find(std::string_view name) {
    SceneObject* found = nullptr;
    for (Scene* s : World::current().loadedScenes()) {
        for (SceneObject* root : s->rootObjects()) {
            root->visit(
                [&](SceneObject& o) {
                    if (found) return false;
                    if (o.name() == name) found = &o;
                    return !found;
                },
                false);
            if (found) return found;
        }
    }
    return nullptr;
}

}  // namespace engine

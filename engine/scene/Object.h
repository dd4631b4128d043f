#pragma once
// Base of every engine object (scene objects, components, scenes, assets) and the weak
// handle `Ref` to one. A handle is an index plus a generation into one process-wide slot
// table; the slot's generation moves on when the object dies, so a handle kept anywhere
// (a static slot, a list that outlives a scene) reads as absent instead of dangling.

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/Error.h"

namespace engine {

struct ObjectId {
    uint32_t index = 0;       // 0 is never a live slot
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
};

class Object;

// One entry of the process-wide slot table behind every handle.
struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

class Object {
public:
    Object();
    explicit Object(std::string name);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId objectId() const { return id_; }
    // A process-wide unique number, never reused (used in text keys).
    int instanceId() const { return instanceId_; }

    const std::string& name() const { return name_; }
    void name(std::string value) { name_ = std::move(value); }

    // Destruction of scene objects and components is deferred to the end of the frame;
    // until then the object still reads as present.
    bool destroyRequested() const { return destroyRequested_; }

    // Requests destruction of a scene object (with its components and descendants) or of
    // a component. Other objects (assets) are owned by whoever created them.
    static void destroy(Object* object);

    // True while the slot still holds this generation. Inline: every handle read asks. A
    // slot's generation moves on as its object dies, so only a live object's id matches
    // (slot 0 is at generation 1 and ids of it are {0, 0}).
    static bool alive(ObjectId id) { return id.index < slotCount_ && slots_[id.index].generation == id.generation; }
    static Object* find(ObjectId id) { return alive(id) ? slots_[id.index].object : nullptr; }

protected:
    friend class World;
    bool destroyRequested_ = false;

private:
    // The process-wide slot table (owned in Object.cpp), seen here for the inline checks;
    // slot 0 stays empty, so a zero id is never alive.
    static inline ObjectSlot* slots_ = nullptr;
    static inline uint32_t slotCount_ = 0;

    ObjectId id_;
    int instanceId_;
    std::string name_;
};

// Weak, generation-checked handle. T may be an interface implemented by an Object.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { reset(p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        reset(other.get());
        if (!ptr_) id_ = other.objectId();  // keep identity of a dead target
    }

    void reset(T* p = nullptr) {
        ptr_ = p;
        id_ = {};
        if (p) {
            const Object* o = toObject(p);
            if (o) id_ = o->objectId();
            else ptr_ = nullptr;  // not an engine object: cannot be tracked
        }
    }

    T* get() const { return Object::alive(id_) ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        T* p = get();
        if (!p) throw MissingReference("the object behind this reference is absent");
        return p;
    }
    T& operator*() const { return *operator->(); }

    ObjectId objectId() const { return id_; }
    bool wasSet() const { return id_.index != 0; }

    // Identity: equal when both name the same object (or both were never set). Absence is
    // tested against nullptr; identity stays stable after death, so handles can key maps.
    template <class U>
    bool operator==(const Ref<U>& o) const { return id_ == o.objectId(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return p ? get() == p : get() == nullptr; }

private:
    static const Object* toObject(T* p) {
        if constexpr (std::is_base_of_v<Object, T>) return static_cast<const Object*>(p);
        else if constexpr (std::is_polymorphic_v<T>) return dynamic_cast<const Object*>(p);
        else return nullptr;
    }
    ObjectId id_{};
    T* ptr_ = nullptr;
};

// Dynamic cast between handle types; absent when the target is absent or of another type.
template <class T, class U>
Ref<T> refCast(const Ref<U>& r) {
    return Ref<T>(dynamic_cast<T*>(r.get()));
}

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    size_t operator()(const engine::Ref<T>& r) const noexcept {
        auto id = r.objectId();
        return std::hash<uint64_t>()((uint64_t(id.index) << 32) | id.generation);
    }
};

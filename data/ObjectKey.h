#pragma once
// Who applied a stat modifier or caused an attribute change: any object, compared by
// identity only. Polymorphic objects are keyed by their complete object, so a fighter passed
// once as its component and once as one of its interfaces is the same source. Engine objects
// are keyed by handle, not address: one made later where a dead source was (components come
// from slabs) is another source, and cannot take away what the dead one left behind.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/scene/Object.h"

class ObjectKey {
public:
    ObjectKey() = default;
    ObjectKey(std::nullptr_t) {}
    template <class T>
    ObjectKey(const T* object) {
        if (!object) return;
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            setHandle(static_cast<const engine::Object*>(object));
        } else if constexpr (std::is_polymorphic_v<T>) {
            if (const auto* o = dynamic_cast<const engine::Object*>(object)) setHandle(o);
            else key_ = reinterpret_cast<uintptr_t>(dynamic_cast<const void*>(object));
        } else {
            key_ = reinterpret_cast<uintptr_t>(object);
        }
    }

    explicit operator bool() const { return key_ != 0; }
    bool operator==(const ObjectKey&) const = default;
    size_t hash() const { return std::hash<uint64_t>()(key_ ^ (uint64_t(handle_) << 63)); }

private:
    void setHandle(const engine::Object* o) {
        const engine::ObjectId id = o->objectId();
        key_ = (uint64_t(id.index) << 32) | id.generation;
        handle_ = true;
    }
    uint64_t key_ = 0;     // a handle's index and generation, or an address
    bool handle_ = false;  // so a handle never equals an address
};

template <>
struct std::hash<ObjectKey> {
    size_t operator()(const ObjectKey& k) const noexcept { return k.hash(); }
};

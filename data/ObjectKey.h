#pragma once
// Who applied a stat modifier or caused an attribute change: any object, compared by
// identity only. Polymorphic objects are keyed by their complete object, so a fighter passed
// once as its component and once as one of its interfaces is the same source.

#include <cstddef>
#include <functional>
#include <type_traits>

class ObjectKey {
public:
    ObjectKey() = default;
    ObjectKey(std::nullptr_t) {}
    template <class T>
    ObjectKey(const T* object) : key_(completeObject(object)) {}

    const void* key() const { return key_; }
    explicit operator bool() const { return key_ != nullptr; }
    bool operator==(const ObjectKey&) const = default;

private:
    template <class T>
    static const void* completeObject(const T* object) {
        if (!object) return nullptr;
        if constexpr (std::is_polymorphic_v<T>) return dynamic_cast<const void*>(object);
        else return object;
    }
    const void* key_ = nullptr;
};

template <>
struct std::hash<ObjectKey> {
    size_t operator()(const ObjectKey& k) const noexcept { return std::hash<const void*>()(k.key()); }
};

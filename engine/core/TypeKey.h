#pragma once
// One address per type, for lookups keyed by type: comparing two costs one compare, where
// type_info's equality may compare the types' names.

namespace engine {

template <class T>
struct TypeKey {
    static inline const char key = 0;
};

template <class T>
inline const void* typeKey() {
    return &TypeKey<T>::key;
}

}  // namespace engine

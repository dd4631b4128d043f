#pragma once
// Reading and writing a value of type V through a member binding, only while the binding's
// target exists and its member holds exactly a V. A binding to a missing target, an unknown
// member or a member of another type is passed over instead of throwing mid-animation.

#include <typeinfo>

#include "engine/data/MemberBinding.h"

namespace bound_value {

template <class V>
bool fits(const engine::MemberBinding& binding) {
    if (!binding.targetExists()) return false;
    const engine::FieldInfo* f = binding.field();
    return f && f->type() == typeid(V);
}

template <class V>
bool read(const engine::MemberBinding& binding, V& out) {
    if (!fits<V>(binding)) return false;
    out = binding.get<V>();
    return true;
}

template <class V>
void write(const engine::MemberBinding& binding, const V& value) {
    if (fits<V>(binding)) binding.set<V>(value);
}

}  // namespace bound_value

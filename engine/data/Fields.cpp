/*
 * Keeps a type's fields in declared order beside an index from name to position, and its bases
 * with the functions that reach them. Asking for an unknown name or base gives null or false,
 * while a repeated field name or a typed access with the wrong type throws.
 */
#include "engine/data/Fields.h"

namespace engine {

void FieldInfo::check(const std::type_info& wanted) const {
    if (std::type_index(wanted) != type_)
        throw InvalidCast("the field " + name_ + " holds a " + typeName(type_) + ", not a " + typeName(wanted));
}

const FieldInfo* Description::find(std::string_view name) const {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : fields_[it->second].get();
}

void Description::add(std::shared_ptr<const FieldInfo> field) {
    if (index_.count(field->name()))
        throw Error("the field name \"" + field->name() + "\" is listed twice for " + typeName(type_));
    // The size before the push is the new field's position, so the index entry has to be made
    // first.
    index_.emplace(field->name(), fields_.size());
    fields_.push_back(std::move(field));
}

void Description::addBase(std::type_index base, Upcast upcast) {
    for (const auto& [type, fn] : bases_)
        if (type == base) return;  // a diamond reaches the same base twice
    bases_.emplace_back(base, std::move(upcast));
}

void* Description::upcast(void* object, std::type_index base) const {
    if (base == type_) return object;
    for (const auto& [type, fn] : bases_)
        if (type == base) return fn(object);
    return nullptr;
}

bool Description::derivesFrom(std::type_index base) const {
    if (base == type_) return true;
    for (const auto& [type, fn] : bases_)
        if (type == base) return true;
    return false;
}

}  // namespace engine

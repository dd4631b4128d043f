/*
 * Turns a target and a member name into the field description and object address that reads and
 * writes go through. The lookup runs anew on each call, so a changed target or member takes effect
 * at once.
 */
#include "engine/data/MemberBinding.h"

namespace engine {

void MemberBinding::describe(FieldList<MemberBinding>& f) {
    f.field("target", &MemberBinding::target);
    f.field("member", &MemberBinding::member);
}

const FieldInfo* MemberBinding::field() const {
    Object* o = target.get();
    if (!o || member.empty()) return nullptr;
    // typeid of the dereferenced object gives its concrete type, so members of the derived class
    // are found through a plain Object pointer.
    const KindInfo* kind = Kinds::find(std::type_index(typeid(*o)));
    return kind ? kind->description().find(member) : nullptr;
}

std::pair<const FieldInfo*, void*> MemberBinding::resolve() const {
    Object* o = target.get();
    if (!o) throw MissingReference("the target of the binding to \"" + member + "\" is absent");
    // An unregistered kind, an empty name and an unknown member all give null here and end in the
    // same ArgumentError.
    const FieldInfo* f = field();
    if (!f) throw ArgumentError("a " + typeName(typeid(*o)) + " has no member \"" + member + "\"");
    // Descriptions work on the object as its own most-derived type.
    return {f, dynamic_cast<void*>(o)};
}

double MemberBinding::getNumber() const {
    auto [f, object] = resolve();
    auto v = f->getNumber(object);
    if (!v) throw InvalidCast("the member \"" + member + "\" is not a number");
    return *v;
}

void MemberBinding::setNumber(double value) const {
    auto [f, object] = resolve();
    if (!f->setNumber(object, value)) throw InvalidCast("the member \"" + member + "\" is not a number");
}

}  // namespace engine

#pragma once
// A target object plus one named member of it (a field or property of the target's
// registered kind), chosen when the content is made: tweens and stat bindings write a
// number, vector or colour into any component this way.
//
// valid() means "assigned": a target was set and a member named. Whether the target still
// exists is targetExists(); reading or writing through a binding whose target is gone throws
// MissingReference, naming a member the kind does not have throws ArgumentError.

#include <optional>
#include <string>

#include "engine/data/Fields.h"
#include "engine/scene/Object.h"

namespace engine {

class MemberBinding {
public:
    Ref<Object> target;
    std::string member;

    MemberBinding() = default;
    MemberBinding(Object* target_, std::string member_) : target(target_), member(std::move(member_)) {}

    bool valid() const { return target.wasSet() && !member.empty(); }
    bool targetExists() const { return bool(target); }

    // The member's description, or null when the target is absent or has no such member.
    const FieldInfo* field() const;

    template <class V>
    V get() const {
        auto [f, object] = resolve();
        return f->template get<V>(object);
    }
    template <class V>
    void set(const V& value) const {
        auto [f, object] = resolve();
        f->template set<V>(object, value);
    }
    // Numeric members (integers, floating values, enums) as doubles.
    double getNumber() const;
    void setNumber(double value) const;

    static void describe(FieldList<MemberBinding>& f);

private:
    std::pair<const FieldInfo*, void*> resolve() const;
};

}  // namespace engine

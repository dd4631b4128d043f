#pragma once
// Deep copies of described values through the codec: exactly the described fields are
// copied, nested records and polymorphic values (keeping their concrete kind) are new
// objects, references to engine objects (assets, scene objects) still point at the same
// objects. Run-time-only members are not described, so a copy starts them afresh.

#include <memory>
#include <type_traits>

#include "engine/data/JsonCodec.h"

namespace engine {

// The described fields of `target` take the values of `source`'s (both of the described type).
void copyFields(const Description& description, const void* source, void* target);

template <class T>
void copyFields(const T& source, T& target) {
    copyFields(descriptionOf<T>(), &source, &target);
}

// A new value equal in every described field, sharing nothing mutable with the source.
template <class T>
T deepCopy(const T& source) {
    EncodeContext out(JsonMode::Copy);
    Json json = toJson(source, out);
    DecodeContext in;
    in.allowIdentity = true;
    in.quiet = true;
    T copy{};
    fromJson(json, copy, in);
    return copy;
}

// A new object of the prototype's own concrete kind (registered, or Base itself) with its
// described fields copied: the usual Clone of prototype controllers.
template <class Base>
std::unique_ptr<Base> cloneObject(const Base& prototype) {
    static_assert(!std::is_base_of_v<Object, Base>, "engine objects are instantiated, not cloned");
    if constexpr (std::is_polymorphic_v<Base>) {
        const KindInfo* kind = Kinds::find(std::type_index(typeid(prototype)));
        if (kind) {
            if (!kind->create) throw InvalidOperation("the kind \"" + kind->name + "\" cannot be created");
            void* made = kind->create();
            void* asBase = kind->description().upcast(made, std::type_index(typeid(Base)));
            if (!asBase) {
                kind->destroy(made);
                throw InvalidCast("the kind \"" + kind->name + "\" does not declare base<" + typeName(typeid(Base)) + ">()");
            }
            std::unique_ptr<Base> out(static_cast<Base*>(asBase));
            copyFields(kind->description(), dynamic_cast<const void*>(&prototype), made);
            return out;
        }
        if (typeid(prototype) != typeid(Base))
            throw InvalidOperation("the kind of a " + typeName(typeid(prototype)) + " is not registered (ENGINE_KIND)");
    }
    if constexpr (!std::is_abstract_v<Base> && std::is_default_constructible_v<Base>) {
        auto out = std::make_unique<Base>();
        copyFields(descriptionOf<Base>(), &prototype, out.get());
        return out;
    } else {
        throw InvalidOperation("an abstract " + typeName(typeid(Base)) + " cannot be cloned");
    }
}

}  // namespace engine

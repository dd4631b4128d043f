#pragma once
// The kind registry: every type that content or a save names by text (components of
// templates, assets, concrete types behind polymorphic fields) registers under a kind name.
// JSON names the kind with "$type". Register once, in a .cpp, at global scope:
//     ENGINE_KIND(RPG::Scripts::Core::ModifyStat);        // kind "RPG.Scripts.Core.ModifyStat"
//     ENGINE_KIND_NAMED(ProgressLevelLinear, "Linear");
// Registration runs from static initialisers (libraries are linked whole), so a kind exists
// before main. A name registered twice stops the program at start with both names.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/data/CodecContext.h"
#include "engine/scene/Component.h"

namespace engine {

enum class KindCategory { Plain, Component, Asset };

struct KindInfo {
    std::string name;
    std::type_index type = typeid(void);
    KindCategory category = KindCategory::Plain;
    const Description& (*description)() = nullptr;
    // Plain kinds: a new default-constructed object (as its own type) and its deletion.
    void* (*create)() = nullptr;
    void (*destroy)(void*) = nullptr;
    // Components: a new one, and the per-frame hooks its concrete type overrides.
    std::unique_ptr<Component> (*createComponent)() = nullptr;
    uint32_t hookMask = 0;
    std::unique_ptr<Asset> (*createAsset)() = nullptr;

    // Abstract kinds (and kinds without a default constructor) cannot be made from data.
    bool creatable() const { return create || createComponent || createAsset; }
};

class Kinds {
public:
    template <class T>
    static const KindInfo& add(std::string name);

    static const KindInfo* find(std::string_view name);
    static const KindInfo* find(std::type_index type);
    template <class T>
    static const KindInfo* of() { return find(std::type_index(typeid(T))); }
    // Every kind, ordered by name.
    static std::vector<const KindInfo*> all();

private:
    static const KindInfo& insert(KindInfo kind);
};

namespace detail {
// "RPG::Scripts::Core::ModifyStat" -> "RPG.Scripts.Core.ModifyStat"
std::string dottedName(std::string_view written);
}  // namespace detail

template <class T>
const KindInfo& Kinds::add(std::string name) {
    KindInfo k;
    k.name = std::move(name);
    k.type = std::type_index(typeid(T));
    k.description = &descriptionOf<T>;
    constexpr bool makeable = !std::is_abstract_v<T> && std::is_default_constructible_v<T>;
    if constexpr (std::is_base_of_v<Component, T>) {
        k.category = KindCategory::Component;
        k.hookMask = Component::hookMaskOf<T>();
        if constexpr (makeable)
            k.createComponent = [] {
                auto made = std::make_unique<T>();
                Component::bindHookCalls(*made);
                return std::unique_ptr<Component>(std::move(made));
            };
    } else if constexpr (std::is_base_of_v<Asset, T>) {
        k.category = KindCategory::Asset;
        if constexpr (makeable) k.createAsset = [] { return std::unique_ptr<Asset>(std::make_unique<T>()); };
    } else {
        static_assert(!std::is_base_of_v<Object, T>, "only components and assets among engine objects are kinds");
        if constexpr (makeable) {
            k.create = []() -> void* { return new T(); };
            k.destroy = [](void* p) { delete static_cast<T*>(p); };
        }
    }
    return insert(std::move(k));
}

}  // namespace engine

#define ENGINE_DETAIL_CONCAT2(a, b) a##b
#define ENGINE_DETAIL_CONCAT(a, b) ENGINE_DETAIL_CONCAT2(a, b)

#define ENGINE_KIND_NAMED(Type, Name)                                                       \
    [[maybe_unused]] static const ::engine::KindInfo& ENGINE_DETAIL_CONCAT(engineKind_, __COUNTER__) = \
        ::engine::Kinds::add<Type>(Name)

#define ENGINE_KIND(Type) ENGINE_KIND_NAMED(Type, ::engine::detail::dottedName(#Type))

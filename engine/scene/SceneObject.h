#pragma once
// A scene object: name, active flag, layer, tag, a transform, components in insertion
// order and ordered children. Objects are owned by their parent (or, at the top, by their
// scene); hold them through Ref, never through raw pointers kept across frames.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/TypeKey.h"
#include "engine/scene/Object.h"

namespace engine {

class Component;
class Transform;
class Scene;

// Components of one type as an object keeps them (see SceneObject::componentSpan).
template <class T>
class ComponentSpan {
public:
    explicit ComponentSpan(std::span<void* const> items) : items_(items) {}
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    T* operator[](size_t i) const { return static_cast<T*>(items_[i]); }

private:
    std::span<void* const> items_;
};

class SceneObject final : public Object {
public:
    static constexpr const char* DefaultName = "New Object";

    // A new top-level object in the active scene.
    static SceneObject& create(std::string name = DefaultName, bool active = true);
    // A new child at local position zero, no rotation and scale one.
    static SceneObject& create(std::string name, Transform& parent, bool active = true);

    ~SceneObject() override;

    Transform& transform() const { return *transform_; }
    Scene* scene() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs the enable or disable hooks of the affected components before it returns.
    void setActive(bool value);

    int layer() const { return layer_; }
    void layer(int value);
    const std::string& tag() const { return tag_; }
    void tag(std::string value) { tag_ = std::move(value); }
    bool compareTag(std::string_view value) const { return tag_ == value; }

    // ---- Components ----
    template <class T, class... Args>
    T& addComponent(Args&&... args);
    // Takes a component built elsewhere (template copies, content); hooks as for addComponent.
    Component& attach(std::unique_ptr<Component> component, uint32_t hookMask);
    template <class T> T& getOrAddComponent();

    size_t componentCount() const { return components_.size(); }
    Component& componentAt(size_t index) const { return *components_[index]; }

    // First component of type T (concrete, base or interface) in component order. Answers,
    // misses included, are kept per object until its component list changes; so are the
    // lists of getComponents.
    template <class T> T* getComponent() const;
    // The first component whose kind is exactly T, for a final T (what getComponent finds),
    // without casts or the kept answers: for fresh objects and hot paths that keep their own.
    template <class T> T* exactComponent() const;
    template <class T> std::vector<T*> getComponents() const;
    // The same list without a copy, valid until the next lookup on this object or a change of
    // its components: copy it before calling code that may do either.
    template <class T> ComponentSpan<T> componentSpan() const {
        return ComponentSpan<T>(lookupAll(typeKey<T>(), &castComponent<T>));
    }
    // Self first, then descendants depth-first in child order. Without includeInactive only
    // objects active in the hierarchy are searched.
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    // Self first, then the nearest ancestor upward.
    template <class T> T* getComponentInParent(bool includeInactive = false) const;
    template <class T> std::vector<T*> getComponentsInParent(bool includeInactive = false) const;

    // Pre-order walk of this object and its descendants; the visitor returns false to skip
    // an object's subtree.
    template <class F> void visit(F&& visitor, bool includeInactive = true);

    // First object with this name among the active objects of the loaded scenes.
    static SceneObject* find(std::string_view name);

private:
    friend class World;
    friend class Transform;
    friend class Scene;
    SceneObject(std::string name, bool active);

    struct LookupCache;
    // The kept answer for this type (null inside for a kept miss), or null when none is kept.
    void* const* knownLookup(const void* type) const;
    void keepLookup(const void* type, void* found) const;
    // The first component `cast` accepts (through the per-class offsets lookupAll uses, so a
    // miss costs no failed cast), kept as the answer.
    void* lookupFirst(const void* type, void* (*cast)(Component*)) const;
    // Every component that `cast` accepts, in component order, as the cast's answers; valid
    // until the next lookup on this object.
    using ComponentCast = void* (*)(Component*);
    const std::vector<void*>& lookupAll(const void* type, ComponentCast cast) const;
    template <class T>
    static void* castComponent(Component* c);

    std::vector<std::unique_ptr<Component>> components_;
    // Created at the first lookup; most pooled objects are asked about a few types.
    mutable std::unique_ptr<LookupCache> lookups_;
    Transform* transform_ = nullptr;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    Scene* scene_ = nullptr;  // meaningful for top-level objects; children ask their root
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool dying_ = false;
    int layer_ = 0;
    std::string tag_ = "Untagged";
};

}  // namespace engine

#include "engine/scene/Component.h"

namespace engine {

template <class T, class... Args>
T& SceneObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Component::bindHookCalls(ref);
    attach(std::move(owned), Component::hookMaskOf<T>());
    return ref;
}

template <class T>
T& SceneObject::getOrAddComponent() {
    if (T* existing = getComponent<T>()) return *existing;
    return addComponent<T>();
}

template <class T>
T* SceneObject::getComponent() const {
    const void* type = typeKey<T>();
    if (void* const* known = knownLookup(type)) return static_cast<T*>(*known);
    return static_cast<T*>(lookupFirst(type, &castComponent<T>));
}

template <class T>
T* SceneObject::exactComponent() const {
    static_assert(std::is_final_v<T>, "a kind with kinds below it needs getComponent");
    for (const auto& c : components_)
        if (typeid(*c) == typeid(T)) return static_cast<T*>(c.get());
    return nullptr;
}

template <class T>
void* SceneObject::castComponent(Component* c) {
    return const_cast<std::remove_cv_t<T>*>(dynamic_cast<T*>(c));
}

template <class T>
std::vector<T*> SceneObject::getComponents() const {
    const std::vector<void*>& found = lookupAll(typeKey<T>(), &castComponent<T>);
    std::vector<T*> out;
    out.reserve(found.size());
    for (void* t : found) out.push_back(static_cast<T*>(t));
    return out;
}

template <class F>
void SceneObject::visit(F&& visitor, bool includeInactive) {
    if (!includeInactive && !activeInHierarchy_) return;
    if (!visitor(*this)) return;
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->visit(visitor, includeInactive);
}

template <class T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
    if (includeInactive || activeInHierarchy_)
        if (T* t = getComponent<T>()) return t;
    for (const auto& child : children_)
        if (T* t = child->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    const_cast<SceneObject*>(this)->visit(
        [&](SceneObject& o) {
            for (void* t : o.lookupAll(typeKey<T>(), &castComponent<T>)) out.push_back(static_cast<T*>(t));
            return true;
        },
        includeInactive);
    return out;
}

template <class T>
T* SceneObject::getComponentInParent(bool includeInactive) const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (includeInactive || o->activeInHierarchy_)
            if (T* t = o->getComponent<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponentsInParent(bool includeInactive) const {
    std::vector<T*> out;
    for (const SceneObject* o = this; o; o = o->parent_)
        if (includeInactive || o->activeInHierarchy_)
            for (void* t : o->lookupAll(typeKey<T>(), &castComponent<T>)) out.push_back(static_cast<T*>(t));
    return out;
}

}  // namespace engine

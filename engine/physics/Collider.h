#pragma once
// Base of every collider. A collider takes part in contacts, overlaps and ray casts while
// it is enabled on an object active in the hierarchy; it is then registered with the
// world's Physics system. Shapes follow the object's transform (position, rotation and
// lossy scale) and are read afresh at every fixed step and every query.
//
// Settings are plain fields; a change is seen at the next step or query.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/physics/WorldShape.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentListStamp.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class PhysicsBody;
class TriggerHandler;

template <class T>
class FieldList;

class Collider : public Component {
public:
    Collider();

    // Triggers report contacts; a pair needs at least one trigger to make a contact.
    bool isTrigger = false;

    // The shape in world space, from the current transform.
    virtual WorldShape worldShape() const = 0;
    // For a sphere, the world centre and radius worldShape() gives, without the whole shape
    // (the contact search reads every collider at every step); false for other shapes.
    virtual bool worldSphere(Vector3& /*centre*/, float& /*radius*/) const { return false; }
    Bounds bounds() const { return worldShape().bounds(); }
    Vector3 closestPoint(const Vector3& p) const { return worldShape().closestPoint(p); }

    // The body on this object or the nearest ancestor; null without one.
    PhysicsBody* attachedBody() const;

    // Enabled on an object active in the hierarchy (and so registered).
    bool takesPart() const { return slot_ >= 0; }
    // Stable creation order: the order of overlaps, ray-cast ties and contact delivery.
    uint64_t creationOrder() const { return order_; }
    // Moves on every time the collider starts taking part again, so a contact that spans a
    // disable and enable within one step still ends and begins anew.
    uint32_t participation() const { return participation_; }

    // The first component of type T on this collider's object (as getComponent finds it),
    // looked up once and kept while the object's component list stays as seen: contact
    // handlers reach the other side's parts without a search per contact.
    template <class T>
    T* objectComponent() const;

    void onEnable() override;
    void onDisable() override;

    static void describe(FieldList<Collider>& f);

protected:
    // Largest absolute scale component, for radii.
    float maxAbsScale() const;

private:
    friend class Physics;
    uint64_t order_ = 0;
    int slot_ = -1;  // index in the Physics registry
    uint32_t participation_ = 0;
    // The object's trigger handlers, renewed when its component list changes.
    std::vector<std::pair<Ref<Component>, TriggerHandler*>> handlers_;
    ComponentListStamp handlersSeen_;

    // objectComponent's answers by type, renewed the same way.
    template <class T>
    struct TypeKey {
        static inline const char key = 0;
    };
    struct Lookup {
        const void* type;
        Ref<Component> found;  // absent when there is none
        void* typed;
    };
    mutable std::vector<Lookup> lookups_;
    mutable ComponentListStamp lookupsSeen_;
};

template <class T>
T* Collider::objectComponent() const {
    if (lookupsSeen_.changed(sceneObject())) lookups_.clear();
    const void* type = &TypeKey<T>::key;
    for (const Lookup& l : lookups_)
        if (l.type == type) return l.found ? static_cast<T*>(l.typed) : nullptr;
    T* t = sceneObject().template getComponent<T>();
    lookups_.push_back({type, Ref<Component>(dynamic_cast<Component*>(t)), t});
    return t;
}

}  // namespace engine

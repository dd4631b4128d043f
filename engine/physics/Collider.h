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
    // The object's trigger handlers, valid while its component count and last component are
    // those seen (components are only ever appended, so any change shows there).
    std::vector<std::pair<Ref<Component>, TriggerHandler*>> handlers_;
    size_t handlersSeenCount_ = 0;
    Ref<Component> handlersSeenLast_;
};

}  // namespace engine

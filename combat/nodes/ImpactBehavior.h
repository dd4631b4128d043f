#pragma once
// The collision side of a combat node: it collects trigger contacts, tests them against its
// ignore list, layer masks, team, owner and ally rules, and hands an accepted contact with a
// fighter to the node (OnCollideWithDamageable).
//
// Contacts (seconds of scaled game time):
//   begin  the object is listed; tested at once unless a trigger interval is running with
//          TriggerOnStay.
//   stay   only with TriggerOnStay: listed, and tested when no interval runs.
//   end    only with TriggerOnStay: taken off the list.
//   Every test of the list restarts the interval, evaluated on the original root's stats (0
//   without an original root).
//
// The contact test (Colliding) damages a fighter at most once per call: a contact with the
// owner damages only with HitOwner, one with a same-layer ally only with HitAllies, any other
// only when its layer is in MaskImpactTarget and its team differs from the owner's. A node
// without an owner tests nothing.
//
// The collider delay counts the node's group time; one-frame nodes stop colliding after the
// first frame in which a contact reached the test, until they are enabled again.
#include <cstdint>
#include <memory>
#include <vector>

#include "combat/nodes/IImpactSetup.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "framework/TimeControlBehavior.h"

class Character;
class CombatNode;
class HealthBehavior;

enum class ImpactType { None = 0, Collision = 1, CustomScript = 2 };

class ImpactBehavior : public TimeControlBehavior {
public:
    ImpactType impactType = ImpactType::None;
    // Null means the defaults noted in IImpactSetup.h. Shared with the set-up, not copied.
    std::shared_ptr<IImpactConfigure> impactConfigure;
    std::shared_ptr<ICollisionConfigure> collisionConfigure;
    // These three beside the rules: every node's per-frame and late steps read them.
    bool allowCollision = true;
    // A contact was tested since the node was last enabled.
    bool collisionSomething = false;
    // Seconds of group time before _cacheCollider is switched on.
    float DelayCollision = 0;
    // Objects this node never hits; an object may be listed twice.
    std::vector<engine::Ref<engine::SceneObject>> IgnoredObjects;
    // The health of the object tested last.
    engine::Ref<HealthBehavior> _colliderHealth;
    // The health on the node's own object (a projectile counts its hits with it).
    engine::Ref<HealthBehavior> _selfHealth;
    // Objects in contact and waiting to be tested.
    std::vector<engine::Ref<engine::SceneObject>> cacheDamageTarget;
    // The collider the collision delay switches; the built collider is stored here too.
    engine::Ref<engine::Collider> _cacheCollider;
    // The fighter object damaged by the last test; cleared at the start of every test.
    engine::Ref<engine::SceneObject> DamageCache;

    // ---- Settings, with the defaults when no set-up is given ----
    uint32_t MaskHit() const;
    uint32_t MaskImpactTarget() const;
    bool SingleImpact() const;
    bool HitAllies() const;
    bool HitOwner() const;
    bool TriggerOnStay() const;
    bool BuildColliderSetting() const;
    bool EnableOneFrame() const;

    // The tree's owner; the base knows none.
    virtual Character* CharacterOwner() const { return nullptr; }
    virtual void ClearIgnore();
    virtual void AddIgnore(engine::SceneObject* object);
    virtual void AddIgnores(const std::vector<engine::SceneObject*>& objects);
    // Tests every listed contact, from the last to the first.
    virtual void ExecuteDamage();
    // ExecuteDamage, then the list is emptied and the interval restarts.
    void ExecuteCollisionDamage();
    virtual void BuildImpactNode() {}
    // The contact test of one object.
    virtual void Colliding(engine::SceneObject* object);
    virtual void OnCollideWithDamageable(HealthBehavior* health);
    virtual void OnHit(engine::SceneObject* object);

    // Only for Collision nodes that build their collider: a trigger of the configured shape
    // (a capsule of the radius and size.y as height; a mesh as its bounds), stored as the
    // delayed collider, and a kinematic body.
    void BuildCollider();
    // Starts the collision delay, or switches the collider on at once.
    void EnableCollider();
    // The node's object and all its descendants go on the layer.
    void SetLayer(int layer);

    void onCreate() override;
    void onEnable() override;
    void onUpdate() override;
    void onLateUpdate() override;

protected:
    // This behaviour as a node, when it is one (set by CombatNode): no cast per contact.
    CombatNode* selfNode_ = nullptr;
    // The collider of the contact being handed over, whose object's health is cached on it.
    engine::Ref<engine::Collider> contactCollider_;
    // The health of the object, through the contact's collider when it is that object's.
    HealthBehavior* HealthOf(engine::SceneObject& object) const;

    // The collider-delay step, run at the start of every per-frame step.
    void StepColliderDelay();
    // Damages through OnCollideWithDamageable when the object has a health whose fighter
    // lives; true when it did.
    bool DamageHealth(engine::SceneObject* object);
};

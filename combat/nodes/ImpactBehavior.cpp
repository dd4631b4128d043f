/*
 * Filters a combat node's contacts into damage calls and hit callbacks, and builds and times the
 * collider it uses. ExecuteCollisionDamage passes the listed objects through ExecuteDamage to
 * Colliding, which hands an accepted fighter via DamageHealth to OnCollideWithDamageable and then
 * calls OnHit. _colliderHealth and DamageCache describe only the latest test, so read them before
 * the next object is tested. BuildCollider has to run before EnableCollider, or the delay cannot
 * reach the built collider. The late step sleeps until Colliding wakes it.
 */
#include "combat/nodes/ImpactBehavior.h"

#include <algorithm>

#include "combat/fighter/Character.h"
#include "combat/nodes/CombatRoot.h"
#include "combat/nodes/HealthBehavior.h"
#include "data/stats/RPGValue.h"
#include "data/stats/StatHolder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"

namespace {
// Built on nearly every fresh projectile, where the lookups miss and a miss casts every
// component through the projectile's deep class tree. The kinds built here are final, so the
// exact type test finds the component the cast would.
template <class T>
T& ImpactBuiltComponent(engine::SceneObject& o) {
    // Reusing a held component keeps a node that is built again from stacking a second collider or
    // body.
    if (T* held = o.exactComponent<T>()) return *held;
    return o.addComponent<T>();
}
}  // namespace

uint32_t ImpactBehavior::MaskHit() const { return impactConfigure ? impactConfigure->MaskHit() : 0u; }
uint32_t ImpactBehavior::MaskImpactTarget() const {
    return impactConfigure ? impactConfigure->MaskImpactTarget() : 0u;
}
bool ImpactBehavior::SingleImpact() const { return impactConfigure ? impactConfigure->SingleImpact() : true; }
bool ImpactBehavior::HitAllies() const { return impactConfigure && impactConfigure->HitAllies(); }
bool ImpactBehavior::HitOwner() const { return impactConfigure && impactConfigure->HitOwner(); }
bool ImpactBehavior::TriggerOnStay() const { return collisionConfigure && collisionConfigure->TriggerOnStay(); }
bool ImpactBehavior::BuildColliderSetting() const { return collisionConfigure && collisionConfigure->BuildCollider(); }
bool ImpactBehavior::EnableOneFrame() const { return collisionConfigure && collisionConfigure->EnableOneFrame(); }

void ImpactBehavior::ClearIgnore() { IgnoredObjects.clear(); }

void ImpactBehavior::AddIgnore(engine::SceneObject* object) { IgnoredObjects.emplace_back(object); }

void ImpactBehavior::AddIgnores(const std::vector<engine::SceneObject*>& objects) {
    for (auto* o : objects) IgnoredObjects.emplace_back(o);
}

void ImpactBehavior::ExecuteDamage() {
    // The compare comes before the decrement, so three entries give i = 2, 1, 0 and an empty list
    // gives no pass, without the unsigned index wrapping inside the loop.
    for (size_t i = cacheDamageTarget.size(); i-- > 0;) {
        if (i >= cacheDamageTarget.size()) continue;  // a test may shrink the list
        if (engine::SceneObject* o = cacheDamageTarget[i].get()) Colliding(o);
    }
}

void ImpactBehavior::ExecuteCollisionDamage() {
    ExecuteDamage();
    // Without this, an object that has left would be tested again at the next interval when
    // TriggerOnStay is off, because its end of contact does not unlist it.
    cacheDamageTarget.clear();
    CombatNode* node = selfNode_;
    if (!node) return;
    // Without an original root there are no stats to time the interval: it is 0.
    float interval = 0;
    if (CombatRoot* original = node->OriginalCombatRoot()) {
        RPGValue* value = collisionConfigure ? collisionConfigure->IntervalTrigger() : nullptr;
        interval = value ? static_cast<float>(value->GetValue(original->StatHolder())) : 0.25f;
    }
    // Evaluated anew after each test of the list, so a changed stat counts from the next interval
    // on.
    node->currentCountDownDamage = interval;
}

bool ImpactBehavior::DamageHealth(engine::SceneObject* object) {
    // Works on the health that Colliding has just cached, not on the argument, so _colliderHealth
    // must be set first.
    HealthBehavior* health = _colliderHealth.get();
    if (!health) return false;
    Character* character = health->CharacterOwner();
    if (!character || character->IsDead) return false;
    OnCollideWithDamageable(health);
    // Set only after the callback, so OnCollideWithDamageable still sees the null that Colliding
    // stored.
    DamageCache = &health->sceneObject();
    (void)object;
    return true;
}

void ImpactBehavior::Colliding(engine::SceneObject* object) {
    DamageCache = nullptr;
    // Set before the filters, so even a contact rejected below uses up the frame of a one-frame
    // node.
    collisionSomething = true;
    resumeHooks(engine::hooks::LateUpdate);  // the late step has work again
    if (!object) return;
    Character* owner = CharacterOwner();
    CombatNode* node = selfNode_;
    // Without a root or owner nothing can be cast, so nothing is tested.
    if (!owner || (node && !node->CombatRoot())) return;
    if (!allowCollision || !isActiveAndEnabled()) return;
    for (const auto& ignored : IgnoredObjects)
        if (ignored.get() == object) return;
    // Without an impact set-up the mask is 0 and every object stops here.
    if (!engine::Layers::contains(MaskHit(), object->layer())) return;

    HealthBehavior* health = HealthOf(*object);
    _colliderHealth = health;
    bool sameTeam = false;
    if (health) {
        Character* character = health->CharacterOwner();
        // A health without a fighter ends the test before OnHit, while an object with no health at
        // all goes on and can still reach it.
        if (!character) return;
        sameTeam = owner->teamID == character->teamID;
    }

    engine::SceneObject& ownerObject = owner->sceneObject();
    // The owner is tested before the layers because it shares its own layer: in the next branch
    // HitAllies would decide about it instead of HitOwner.
    if (object == &ownerObject) {
        if (!HitOwner()) return;
        DamageHealth(object);
    } else if (object->layer() == ownerObject.layer()) {
        if (!HitAllies()) return;
        DamageHealth(object);
    } else if (!sameTeam && engine::Layers::contains(MaskImpactTarget(), object->layer())) {
        DamageHealth(object);
    }
    // Reached without damage too: by an object with no health, a dead fighter, or a team mate on
    // another layer. A refused owner or same-layer object has already returned.
    OnHit(object);
}

HealthBehavior* ImpactBehavior::HealthOf(engine::SceneObject& object) const {
    // ExecuteDamage walks several objects while one contact collider is stored, so the collider's
    // cached health is used only when it belongs to this object.
    if (engine::Collider* via = contactCollider_.get(); via && &via->sceneObject() == &object)
        return via->objectComponent<HealthBehavior>();
    return object.getComponent<HealthBehavior>();
}

void ImpactBehavior::OnCollideWithDamageable(HealthBehavior*) {}

void ImpactBehavior::OnHit(engine::SceneObject*) {}

void ImpactBehavior::BuildCollider() {
    // BuildColliderSetting is false without a collision set-up, which makes the dereference below
    // valid.
    if (impactType != ImpactType::Collision || !BuildColliderSetting()) return;
    const ICollisionConfigure& c = *collisionConfigure;
    engine::SceneObject& o = sceneObject();
    engine::Collider* built = nullptr;
    switch (c.ColliderKind()) {
        case 1: {  // box
            auto& box = ImpactBuiltComponent<engine::BoxCollider>(o);
            box.size = c.Size();
            box.center = c.OffsetCollider();
            built = &box;
            break;
        }
        case 2: {  // mesh: its bounds
            auto& mesh = ImpactBuiltComponent<engine::MeshCollider>(o);
            // The bounds are assigned before the offset is added: a mesh centred at (0, 1, 0) with
            // an offset of (0, 0, 2) ends at (0, 1, 2).
            if (const engine::Mesh* m = c.ColliderMesh()) mesh.meshBounds = m->bounds();
            mesh.meshBounds.center = mesh.meshBounds.center + c.OffsetCollider();
            built = &mesh;
            break;
        }
        case 3: {  // capsule
            auto& capsule = ImpactBuiltComponent<engine::CapsuleCollider>(o);
            capsule.radius = c.Radius();
            capsule.height = c.Size().y;
            capsule.center = c.OffsetCollider();
            built = &capsule;
            break;
        }
        // Kind 0 and any number not listed above become a sphere, so built is set on every path.
        default: {
            auto& sphere = ImpactBuiltComponent<engine::SphereCollider>(o);
            sphere.radius = c.Radius();
            sphere.center = c.OffsetCollider();
            built = &sphere;
            break;
        }
    }
    built->isTrigger = true;
    _cacheCollider = built;
    ImpactBuiltComponent<engine::PhysicsBody>(o).isKinematic = true;
}

void ImpactBehavior::EnableCollider() {
    const float delay = collisionConfigure ? collisionConfigure->DelayEnableCollision() : 0.0f;
    if (delay > 0) {
        if (auto* c = _cacheCollider.get()) c->enabled(false);
        DelayCollision = delay;
    } else if (auto* c = _cacheCollider.get()) {
        c->enabled(true);
    }
}

void ImpactBehavior::SetLayer(int layer) {
    sceneObject().visit([layer](engine::SceneObject& o) {
        o.layer(layer);
        return true;
    });
}

void ImpactBehavior::onCreate() { _selfHealth = getComponent<HealthBehavior>(); }

// Reopens a node that its one-frame rule had closed; without this a reused node would reject every
// later contact.
void ImpactBehavior::onEnable() {
    allowCollision = true;
    collisionSomething = false;
}

void ImpactBehavior::StepColliderDelay() {
    // A delay of 0.05 with steps of 0.02 falls to about 0.03, 0.01 and -0.01, so the collider
    // comes on in the third step. From then on this check fails and the collider is left alone.
    if (DelayCollision > 0) {
        DelayCollision -= time().deltaTime();
        if (DelayCollision <= 0)
            if (auto* c = _cacheCollider.get()) c->enabled(true);
    }
}

void ImpactBehavior::onUpdate() { StepColliderDelay(); }

void ImpactBehavior::onLateUpdate() {
    if (allowCollision && collisionSomething) {
        // Closing here rather than in Colliding lets all contacts tested earlier in the same frame
        // count.
        if (BuildColliderSetting() && EnableOneFrame() && impactType == ImpactType::Collision) allowCollision = false;
        if (allowCollision) return;
    }
    // Nothing to do until a contact is tested again (an enable clears the contact), and
    // Colliding resumes the step: every node was asked at every frame for nothing.
    pauseHooks(engine::hooks::LateUpdate);
}

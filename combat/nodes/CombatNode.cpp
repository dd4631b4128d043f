/*
 * Carries a hit from a trigger contact to the effects it casts. Contacts collect objects in
 * cacheDamageTarget, and ExecuteCollisionDamage runs when the countdown permits; an impact on a
 * fighter goes through OnImpactCharacter, which tells the root and then casts the configured
 * impacts for this node's layer. Init comes first, since it sets the layer index, the root and the
 * behaviours the later steps use. Links to symbiotics are held on both sides and are released on
 * despawn and on destruction.
 */
#include "combat/nodes/CombatNode.h"

#include <algorithm>
#include <span>
#include <typeinfo>

#include "combat/abilities/EffectImpact.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/EffectApplication.h"
#include "combat/nodes/CombatNodeBehavior.h"
#include "combat/nodes/CombatRoot.h"
#include "combat/nodes/DamageEvent.h"
#include "combat/nodes/HealthBehavior.h"
#include "combat/nodes/ListSnapshot.h"
#include "combat/nodes/RPGUltis.h"
#include "engine/core/Random.h"
#include "engine/physics/Layers.h"
#include "engine/time/Time.h"

using RPG::Scripts::Core::RPGUltis;

namespace {
// The "Projectile" layer (every hit inits a node).
engine::KeptLayer combatNodeProjectileLayer("Projectile");
}  // namespace

void CombatNode::ClearIgnore() { ImpactBehavior::ClearIgnore(); }
void CombatNode::AddIgnore(engine::SceneObject* object) { ImpactBehavior::AddIgnore(object); }
void CombatNode::AddIgnores(const std::vector<engine::SceneObject*>& objects) { ImpactBehavior::AddIgnores(objects); }

void CombatNode::OnCollideWithDamageable(HealthBehavior* health) {
    OnImpactCharacter(health ? health->CharacterOwner() : nullptr, &sceneObject());
}

void CombatNode::OriginalCombatRoot(::CombatRoot* value) { _originalCombatRoot = value; }
void CombatNode::CombatRoot(::CombatRoot* value) { _combatRoot = value; }

Character* CombatNode::Owner() const {
    ::CombatRoot* root = _combatRoot.get();
    // A node that is its own root has no owner to ask for here, so the result is null.
    if (!root || root == this) return nullptr;
    return root->Owner();
}

void CombatNode::AddSymbiotic(ISymbiotic* symbiotic) {
    if (!symbiotic) return;
    for (const auto& s : Symbiotics)
        if (s.get() == symbiotic) return;
    // Each symbiotic is listed once, which keeps AddReference and RemoveReference calls in pairs.
    Symbiotics.emplace_back(symbiotic);
    symbiotic->AddReference(this);
}

void CombatNode::RemoveSymbiotic(ISymbiotic* symbiotic) {
    if (!symbiotic) return;
    auto it = std::find_if(Symbiotics.begin(), Symbiotics.end(), [&](const auto& s) { return s.get() == symbiotic; });
    if (it == Symbiotics.end()) return;
    // Erased before the other side is told, so a call back into this node finds the link already
    // gone.
    Symbiotics.erase(it);
    symbiotic->RemoveReference(this);
}

void CombatNode::OnSpawn(engine::SpawnPool&) {}

void CombatNode::OnDespawn() {
    // The list is moved out first, because RemoveReference may call back and change Symbiotics
    // during the loop.
    auto held = std::move(Symbiotics);
    Symbiotics.clear();
    for (auto& s : held)
        if (ISymbiotic* p = s.get()) p->RemoveReference(this);
}

// The target is ignored before any callback runs, so a single-impact node already excludes it if a
// callback leads to another hit. IgnoreImpactFrame is read after the first callback, so a change
// made there counts for this hit; it skips the root and the effects but not the closing callback.
void CombatNode::OnImpactCharacter(Character* target, engine::SceneObject* damageObject) {
    if (SingleImpact() && target && damageObject == &sceneObject()) AddIgnore(&target->sceneObject());
    OnImpactTargetCallback(target, damageObject);
    if (!IgnoreImpactFrame) {
        ::CombatRoot* root = CombatRoot();
        if (root && root != this) root->OnImpactCharacter(target, damageObject);
        CastImpactEffects(target, damageObject);
    }
    OnAfterImpactTargetCallback(target, damageObject);
}

// The component search is repeated only when firstNodeSeen_ reports a change on the object;
// otherwise the kept result is returned.
CombatNode* CombatNode::FirstNodeHere() {
    if (firstNodeSeen_.changed(sceneObject())) firstNodeHere_ = getComponent<CombatNode>();
    return firstNodeHere_.get();
}

void CombatNode::CastImpactEffects(Character* target, engine::SceneObject* damageObject) {
    CombatNode* cause = damageObject == &sceneObject() ? FirstNodeHere()
                        : damageObject                 ? damageObject->getComponent<CombatNode>()
                                                       : nullptr;
    ::CombatRoot* root = CombatRoot();
    Character* owner = Owner();
    // Copy: a cast may run code that changes the list.
    const ListSnapshot impacts(effectImpacts);
    for (const auto& impact : impacts) {
        // An impact fires only on its own layer: one with NodeID 2 is skipped by a node without a
        // parent, which has layer 1, and runs on that node's direct children.
        if (!impact || impact->NodeID() != static_cast<uint32_t>(layerIndex)) continue;
        // Casts need an owner to come from; the actions further down are played without one too.
        if (owner) {
            // The configured impact's casts, copied to the stack (a cast may change the list):
            // the view list it hands out costs an allocation at every hit.
            const auto* own = typeid(*impact) == typeid(EffectImpact) ? static_cast<const EffectImpact*>(impact.get()) : nullptr;
            // Up to four casts fit on the stack; a fifth, or a class derived from EffectImpact
            // that may build its list differently, goes through Effects().
            constexpr size_t Few = 4;
            IImpactCastEffect* few[Few];
            std::vector<IImpactCastEffect*> many;
            std::span<IImpactCastEffect*> casts;
            if (own && own->effects.size() <= Few) {
                size_t n = 0;
                for (const auto& cast : own->effects) few[n++] = cast.get();
                casts = {few, n};
            } else {
                many = impact->Effects();
                casts = many;
            }
            for (IImpactCastEffect* cast : casts) {
                if (!cast) continue;
                // Each cast rolls on its own: a chance of 0.3 passes a roll of 0.25 and fails one
                // of 0.31, and a chance of 1 passes every roll.
                const float r = engine::Random::range(0.0f, 1.0f);
                if (cast->GetChance(root) >= r && cast->EffectInstance())
                    EffectApplication::CastEffect(*owner, target, *cast->EffectInstance(), cause, 1);
            }
            // These are aimed at the owner whatever was hit, even with a null target, and roll
            // separately from the casts above.
            for (IImpactCastEffect* cast : impact->SelfEffects()) {
                if (!cast) continue;
                const float r = engine::Random::range(0.0f, 1.0f);
                if (cast->GetChance(root) >= r && cast->EffectInstance())
                    EffectApplication::CastEffect(*owner, owner, *cast->EffectInstance(), cause, 1);
            }
        }
        if (!impact->Actions().empty()) {
            // The hit point is the one stored on the node that did the damage; this node's own
            // serves when there is no such node.
            const engine::Vector3 at = cause ? cause->PointHit : PointHit;
            ImpactFeedback = RPGUltis::PlayGameAction(ImpactFeedback.get(), cause ? cause : this, impact->Actions(),
                                                      target, at);
        }
    }
}

void CombatNode::OnDamage(const DamageEvent& damage) { OnDamageEvent(damage); }

void CombatNode::OnAttack() { OnAttackEvent(); }

// Numbers the node within its root: with RootChild at 3 it becomes 4 and this node gets id 4.
// Without a root, id and requestAttack keep their earlier values.
void CombatNode::Init(::CombatRoot* root, CombatNode* parentNode) {
    layerIndex = parentNode ? parentNode->layerIndex + 1 : 1;
    if (root) {
        requestAttack = root->requestAttack;
        root->RootChild += 1;
        id = root->RootChild;
    }
    CombatRoot(root);
    ParentNode(parentNode);
    // Inherited down the chain of parents; a node without a parent starts with null.
    OriginalCombatRoot(parentNode ? parentNode->OriginalCombatRoot() : nullptr);
    // Starts an empty list at each Init, so a node taken from a pool again does not hold its
    // behaviours twice.
    _behaviors.emplace();
    for (CombatNodeBehavior* b : sceneObject().getComponentsInChildren<CombatNodeBehavior>(false))
        _behaviors->emplace_back(b);
    // Runs after the root, parent and layer index are set, so a behaviour can read them while it
    // initialises.
    for (auto& b : *_behaviors)
        if (CombatNodeBehavior* p = b.get()) p->Initialization();
    SetLayer(combatNodeProjectileLayer.get());
}

// Has no effect before Init, which creates the list; a behaviour added afterwards is initialised
// at once.
void CombatNode::AddNewBehavior(CombatNodeBehavior* behaviour) {
    if (!_behaviors || !behaviour) return;
    _behaviors->emplace_back(behaviour);
    behaviour->Initialization();
}

static bool Listed(const std::vector<engine::Ref<engine::SceneObject>>& list, const engine::SceneObject* o) {
    for (const auto& e : list)
        if (e.get() == o) return true;
    return false;
}

void CombatNode::OnDotsTriggerEnter(engine::Transform& other) {
    engine::SceneObject* o = &other.sceneObject();
    if (!Listed(cacheDamageTarget, o)) cacheDamageTarget.emplace_back(o);
    // A node without stay damage strikes at every entry. One with it strikes at once only when the
    // countdown has run out; otherwise the target waits in the list for onUpdate.
    if (currentCountDownDamage <= 0 || !TriggerOnStay()) ExecuteCollisionDamage();
}

void CombatNode::OnDotsTriggerStay(engine::Transform& other) {
    if (!TriggerOnStay()) return;
    engine::SceneObject* o = &other.sceneObject();
    // Lists the object again if it was dropped from the list while still in contact.
    if (!Listed(cacheDamageTarget, o)) cacheDamageTarget.emplace_back(o);
    if (currentCountDownDamage <= 0) ExecuteCollisionDamage();
}

void CombatNode::OnDotsTriggerExit(engine::Transform& other) {
    // Only stay damage needs exits, as it goes on striking the listed objects until they leave.
    if (!TriggerOnStay() || cacheDamageTarget.empty()) return;
    engine::SceneObject* o = &other.sceneObject();
    auto it = std::find_if(cacheDamageTarget.begin(), cacheDamageTarget.end(), [o](const auto& e) { return e.get() == o; });
    if (it != cacheDamageTarget.end()) cacheDamageTarget.erase(it);
}

namespace {
// Keeps the contact's collider at hand while the contact is handled.
struct ContactScope {
    engine::Ref<engine::Collider>& slot;
    engine::Ref<engine::Collider> before;
    ContactScope(engine::Ref<engine::Collider>& s, engine::Collider& c) : slot(s), before(s) { slot = &c; }
    // Puts back the earlier collider instead of null, so a contact handled inside another one
    // leaves the outer one intact.
    ~ContactScope() { slot = before; }
};
}  // namespace

void CombatNode::onTriggerEnter(engine::Collider& other) {
    ContactScope scope(contactCollider_, other);
    OnDotsTriggerEnter(other.transform());
}
void CombatNode::onTriggerStay(engine::Collider& other) {
    // Most nodes ignore stays (OnDotsTriggerStay returns at once): no contact to keep for them.
    if (!TriggerOnStay()) return;
    ContactScope scope(contactCollider_, other);
    OnDotsTriggerStay(other.transform());
}
// Read in place: the physics step asks every node with a contact every step.
bool CombatNode::wantsStays() const { return collisionConfigure && collisionConfigure->TriggerOnStay(); }
void CombatNode::onTriggerExit(engine::Collider& other) { OnDotsTriggerExit(other.transform()); }

void CombatNode::onCreate() { ImpactBehavior::onCreate(); }

void CombatNode::onEnable() {
    ImpactBehavior::onEnable();
    ConvertLayer();
}

// Ignored targets are forgotten, so a node that is enabled again can hit the same fighters.
void CombatNode::onDisable() { ClearIgnore(); }

void CombatNode::onUpdate() {
    // Both tests read in place: every live node runs this every frame, most with no delay.
    if (DelayCollision > 0) StepColliderDelay();
    const bool onStay = collisionConfigure && collisionConfigure->TriggerOnStay();
    // Lowered before the test below, so damage falls in the frame the countdown runs out: 0.1 s
    // left and a 0.2 s frame gives -0.1 and strikes now.
    if (currentCountDownDamage > 0 && onStay) currentCountDownDamage -= engine::Time::deltaTime();
    if (onStay && currentCountDownDamage <= 0 && !cacheDamageTarget.empty()) ExecuteCollisionDamage();
}

void CombatNode::onDestroy() {
    // Each link is taken off the list before its callback, and the list is checked anew every
    // round, so a callback may remove further links.
    while (!Symbiotics.empty()) {
        auto s = Symbiotics.back();
        Symbiotics.pop_back();
        if (ISymbiotic* p = s.get()) p->RemoveReference(this);
    }
}

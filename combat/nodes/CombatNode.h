#pragma once
// A node of a combat tree: a weapon ability's object, an ability made on the spot, a
// projectile, an instant hit or the carrier of a running status effect. The top of a tree is
// a CombatRoot that knows the owner fighter and carries the stat container of the tree.
//
// Init(root, parent) places a node: depth = parent's depth + 1 (1 without a parent), a new id
// from the root, the parent's original root, the behaviours under it, layer "Projectile".
//
// The impact (OnImpactCharacter): a single-impact node lists the target so it hits it once;
// then, unless IgnoreImpactFrame, a root that hangs under another tree passes the impact up,
// the effects configured for this node's depth are cast on the target (and the self effects
// on the owner), each behind its chance, and the depth's actions play at the cause node's
// PointHit. A node without a root or owner casts nothing.
#include <optional>
#include <vector>

#include "combat/fighter/IHeathController.h"
#include "combat/fighter/ISymbiotic.h"
#include "combat/fighter/ISymbioticContainer.h"
#include "combat/nodes/IImpactSetup.h"
#include "combat/nodes/ImpactBehavior.h"
#include "engine/core/Signal.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/math/Vector3.h"
#include "engine/physics/TriggerHandler.h"
#include "engine/scene/ComponentListStamp.h"
#include "engine/pool/IPoolListener.h"

class AttributeItem;
class CombatNodeBehavior;
class CombatRoot;
class DamageEvent;

class CombatNode : public ImpactBehavior,
                   public ISymbioticContainer,
                   public engine::IPoolListener,
                   public engine::TriggerHandler,
                   public IHeathController {
public:
    // Number of the node within its root; the first node placed under a root gets 1.
    int id = 0;
    // Depth in the tree; a root never placed as a node keeps 0.
    int layerIndex = 0;
    int requestAttack = 0;
    engine::Ref<CombatNode> _parentNode;
    engine::Ref<::CombatRoot> _combatRoot;
    // Absent until the first Init.
    std::optional<std::vector<engine::Ref<CombatNodeBehavior>>> _behaviors;
    // Hooks for other components; the combat engine sets none.
    engine::Signal<> OnAttackEvent;
    engine::Signal<const DamageEvent&> OnDamageEvent;
    engine::Signal<Character*, engine::SceneObject*> OnImpactTargetCallback;
    engine::Signal<Character*, engine::SceneObject*> OnAfterImpactTargetCallback;
    engine::Signal<Character*, AttributeItem*, float> OnChangeAttributeTarget;
    // Objects kept alive while this node references them.
    std::vector<engine::Ref<ISymbiotic>> Symbiotics;
    std::vector<std::shared_ptr<IEffectImpact>> effectImpacts;
    // The action player of impact actions, made on first use and replayed.
    engine::Ref<engine::FeedbackPlayer> ImpactFeedback;
    // While set, an impact lists its target and runs the callbacks but casts nothing.
    bool IgnoreImpactFrame = false;
    engine::Ref<::CombatRoot> _originalCombatRoot;
    // Seconds left in the trigger interval.
    float currentCountDownDamage = 0;
    // Where the node hit last; impact actions play there.
    engine::Vector3 PointHit;

    CombatNode() { selfNode_ = this; }

    Character* CharacterOwner() const override { return Owner(); }
    void ClearIgnore() override;
    void AddIgnore(engine::SceneObject* object) override;
    void AddIgnores(const std::vector<engine::SceneObject*>& objects) override;
    void OnCollideWithDamageable(HealthBehavior* health) override;

    // A reference is added only when the object is newly listed, so one remove balances it.
    void AddSymbiotic(ISymbiotic* symbiotic) override;
    void RemoveSymbiotic(ISymbiotic* symbiotic) override;
    void OnSpawn(engine::SpawnPool& pool) override;
    // Every symbiotic loses this node's reference; the list is emptied.
    void OnDespawn() override;

    virtual void OnImpactCharacter(Character* target, engine::SceneObject* damageObject);
    virtual void OnDamage(const DamageEvent& damage);
    virtual void OnAttack();
    virtual void Init(::CombatRoot* root, CombatNode* parentNode);
    ::CombatRoot* OriginalCombatRoot() const { return _originalCombatRoot.get(); }
    void OriginalCombatRoot(::CombatRoot* value);
    // On a CombatRoot pointer, name it CombatNode::CombatRoot (the class name hides it).
    ::CombatRoot* CombatRoot() const { return _combatRoot.get(); }
    void CombatRoot(::CombatRoot* value);
    // The root's owner; none without a root.
    virtual Character* Owner() const;
    CombatNode* ParentNode() const { return _parentNode.get(); }
    void ParentNode(CombatNode* value) { _parentNode = value; }
    // Changes nothing.
    virtual void ConvertLayer() {}
    virtual void OnDotsTriggerStay(engine::Transform& other);
    virtual void OnDotsTriggerEnter(engine::Transform& other);
    virtual void OnDotsTriggerExit(engine::Transform& other);
    // A node's death is its despawn.
    void OnDeath() override { OnDespawn(); }
    void OnRevive() override {}
    void OnChangeHeath(double, double, Character*, ::CombatRoot*) override {}

    // Adds a behaviour that became active after the first Init (before it, Init finds it).
    void AddNewBehavior(CombatNodeBehavior* behaviour);

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    // onTriggerStay's own first test.
    bool wantsStays() const override;
    void onTriggerExit(engine::Collider& other) override;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    void onDestroy() override;

protected:
    void CastImpactEffects(Character* target, engine::SceneObject* damageObject);

private:
    // The first node on this node's own object, the usual cause of its impacts; kept.
    CombatNode* FirstNodeHere();
    engine::Ref<CombatNode> firstNodeHere_;
    engine::ComponentListStamp firstNodeSeen_;
};

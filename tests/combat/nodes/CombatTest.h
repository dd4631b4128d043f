#pragma once
// Fixture for the combat-node, health and effect tests: the fighter fixture plus the combat
// stats ("Dodge", "Armor", "Critical", "CriticalAttack"), a "Shield" attribute, fighters with a
// health component, weapon trees and plain configured impacts and effects.
#include <memory>
#include <string>
#include <vector>

#include "combat/fighter/FighterTest.h"
#include "combat/nodes/CombatNode.h"
#include "combat/nodes/CombatRoot.h"
#include "combat/nodes/EffectItem.h"
#include "combat/nodes/HealthBehavior.h"
#include "combat/nodes/IImpactSetup.h"
#include "combat/nodes/ModifyAttribute.h"
#include "data/stats/RPGValue.h"

namespace combat_test {

struct ImpactRules : IImpactConfigure {
    uint32_t maskHit = 0, maskImpactTarget = 0;
    bool singleImpact = true, hitAllies = false, hitOwner = false;
    uint32_t MaskHit() const override { return maskHit; }
    uint32_t MaskImpactTarget() const override { return maskImpactTarget; }
    bool SingleImpact() const override { return singleImpact; }
    bool HitAllies() const override { return hitAllies; }
    bool HitOwner() const override { return hitOwner; }
};

struct CollisionRules : ICollisionConfigure {
    bool buildCollider = false, triggerOnStay = false, enableOneFrame = false;
    int colliderType = 0;
    float radius = 1, delay = 0;
    RPGValue interval{0.25};
    bool BuildCollider() const override { return buildCollider; }
    int ColliderKind() const override { return colliderType; }
    const engine::Mesh* ColliderMesh() const override { return nullptr; }
    float Radius() const override { return radius; }
    engine::Vector3 Size() const override { return engine::Vector3::one(); }
    engine::Vector3 OffsetCollider() const override { return engine::Vector3::zero(); }
    bool TriggerOnStay() const override { return triggerOnStay; }
    RPGValue* IntervalTrigger() const override { return const_cast<RPGValue*>(&interval); }
    float DelayEnableCollision() const override { return delay; }
    bool EnableOneFrame() const override { return enableOneFrame; }
};

struct Instance : IEffectInstance {
    EffectItem* item = nullptr;
    std::shared_ptr<IBaseEffectController> prototype;
    GameActionList actions;
    EffectItem* Effect() const override { return item; }
    IBaseEffectController* EffectController() const override { return prototype.get(); }
    const GameActionList& ActionOnEffect() const override { return actions; }
};

struct Cast : IImpactCastEffect {
    float chance = 1;
    Instance instance;
    float GetChance(CombatRoot*) override { return chance; }
    IEffectInstance* EffectInstance() override { return &instance; }
};

struct Impact : IEffectImpact {
    uint32_t nodeID = 1;
    std::vector<std::shared_ptr<Cast>> effects, selfEffects;
    GameActionList actions;
    uint32_t NodeID() const override { return nodeID; }
    std::vector<IImpactCastEffect*> Effects() override { return raw(effects); }
    std::vector<IImpactCastEffect*> SelfEffects() override { return raw(selfEffects); }
    const GameActionList& Actions() const override { return actions; }
    static std::vector<IImpactCastEffect*> raw(const std::vector<std::shared_ptr<Cast>>& v) {
        std::vector<IImpactCastEffect*> out;
        for (auto& c : v) out.push_back(c.get());
        return out;
    }
};

class CombatTest : public fighter_test::FighterTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A fighter of the goblin kind with a health component, on a layer and team, switched on.
    Character& fighter(const std::string& layer, int team, const engine::Vector3& at = {});
    // A weapon root owned by the fighter (its stats linked to the owner's), with one node
    // under it (depth 1) at the position.
    CombatNode& weapon(Character& owner, const engine::Vector3& at = {});
    // A damage item and its prototype (ModifyAttribute on "Health").
    EffectItem& damageItem(const std::string& id, double value, bool critical = false);
    // A configured cast of the item with its prototype.
    static std::shared_ptr<Cast> castOf(EffectItem& item, float chance = 1);
    static double hp(Character& c) { return c.StatHolder()->GetAttributeCurrentValue("Health"); }
    static void setStat(Character& c, const std::string& id, double value);

    AttributeItem* shield = nullptr;
    engine::ObjectTemplate* textTemplate = nullptr;
};

// A hero holding a weapon node, and an enemy 5 units ahead of both.
class DuelTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        hero = &fighter("Player", 0);
        enemy = &fighter("Enemy", 1, {0, 0, 5});
        node = &weapon(*hero, {0, 0, 5});
    }

    Character* hero = nullptr;
    Character* enemy = nullptr;
    CombatNode* node = nullptr;
};

}  // namespace combat_test

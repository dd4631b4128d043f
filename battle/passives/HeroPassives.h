#pragma once
// Battle passives that grow a fighter with the battle.
//
// Sabrel: a Flat "MaxHP" bonus of modiferConfig per weapon stack in the owner's record
//   inventory, re-evaluated on every change of that inventory except "Star" changes; a health
//   that the momentarily lower maximum clipped is given back.
// IncreaseDamageOverTime: every `delay` seconds of game time one more copy of ModiferConfig is
//   added to the owner's stats; the copies stay for the battle, also after the weapon leaves
//   the board.
// LifeStealStat: as a stat of a weapon root, every hit of that root that takes health heals
//   the root's owner by the health taken times the stat's value; on a fighter's own stats it
//   does nothing.

#include <memory>

#include "combat/abilities/PassiveAbility.h"
#include "data/inventory/BehaviorInventoryEvent.h"
#include "data/stats/BaseStatController.h"
#include "data/stats/RPGValue.h"
#include "data/stats/StatModiferConfig.h"
#include "engine/core/Signal.h"

class ChangeHealthEvent;
class Inventory;

// In the game's namespace: the name is also the weapon board's namespace.
namespace Trovek {

class Sabrel : public PassiveAbility<Sabrel> {
public:
    RPGValue modiferConfig;

    void OnEnable() override;
    void OnDisable() override;
    void DeepCopy(Sabrel& prototype) override;
    void OnInventoryChange(const BehaviorInventoryEvent& e);
    void Evaluate();
    static void describe(engine::FieldList<Sabrel>& f);

private:
    std::weak_ptr<Inventory*> inventory_;
    engine::Connection connection_;
};

}  // namespace Trovek

class IncreaseDamageOverTime : public PassiveAbility<IncreaseDamageOverTime> {
public:
    std::shared_ptr<StatModiferConfig> ModiferConfig = std::make_shared<StatModiferConfig>();
    float delay = 0;
    float timer = 0;

    void Update() override;
    void DeepCopy(IncreaseDamageOverTime& prototype) override;
    static void describe(engine::FieldList<IncreaseDamageOverTime>& f);
};

class LifeStealStat : public BaseStatController<LifeStealStat> {
public:
    bool isCharacter = false;

    void InitData(IStatContainer* controller, StatInstance dataInstance, std::shared_ptr<StatConfig> config) override;
    void Heal(const ChangeHealthEvent& e);
    static void describe(engine::FieldList<LifeStealStat>& f);

private:
    engine::Ref<::CombatRoot> root_;
};

#pragma once
// Card controllers that act on the battle hero through its hooks and modules.
//
// IncreaseDamageBoss: the hero's damage to a target whose object name contains "boss" (any
//   case) is multiplied by 1 + percent. Hooks are multicast and the handler added last
//   decides, so two such cards do not stack.
// Revive: a "Health" change that would take the hero to 0 or below is cancelled and the hero
//   heals percentRebornHP of its maximum, countRevive times; changes of other attributes (a
//   shield used up) spend nothing. The controller ends in the owner's next pass after its
//   last use.
// AddAbility: the hero has the ability while the controller lives.
// EffectImpactOverTime: every timeInterval (on the hero's stats) the hero casts each listed
//   effect on every live enemy. An interval of 0 or less is a content fault: logged, nothing
//   is cast.

#include <memory>
#include <string>
#include <vector>

#include "combat/abilities/ImpactCastEffect.h"
#include "data/inventory/BaseUseItemController.h"
#include "data/stats/RPGValue.h"
#include "engine/core/Signal.h"

class AbilityItem;
class AttributeInstance;
class Character;
class DamageEvent;

class IncreaseDamageBoss : public BaseUseItemController<IncreaseDamageBoss> {
public:
    float percent = 0;

    void OnStart() override;
    void OnDestroy() override;
    std::string Description() const override;
    double OnDamage(const DamageEvent& damage) const;
    static void describe(engine::FieldList<IncreaseDamageBoss>& f);

private:
    engine::Ref<Character> hero_;
};

class Revive : public BaseUseItemController<Revive> {
public:
    int countRevive = 0;
    float percentRebornHP = 0;
    int currentCountRevive = 0;

    void OnStart() override;
    void OnDestroy() override;
    bool isComplete() const override { return currentCountRevive <= 0; }
    std::string Description() const override;
    float OnEarlyModifyValue(AttributeInstance& attribute, double change);
    static void describe(engine::FieldList<Revive>& f);

private:
    engine::Ref<Character> hero_;
};

class AddAbility : public BaseUseItemController<AddAbility> {
public:
    engine::Ref<AbilityItem> ability;

    void OnStart() override;
    void OnDestroy() override;
    static void describe(engine::FieldList<AddAbility>& f);

private:
    engine::Ref<Character> hero_;
};

class EffectImpactOverTime : public BaseUseItemController<EffectImpactOverTime> {
public:
    std::vector<std::shared_ptr<ImpactCastEffect>> effectImpact;
    RPGValue timeInterval;
    float currentTime = 0;

    void OnStart() override;
    void UpdateController() override;
    std::string ToString() const override;
    static void describe(engine::FieldList<EffectImpactOverTime>& f);

private:
    float Interval();
};

#pragma once
// The extra parts an ability item can give every ability object built from it:
//   ABC_InstantAbility       a sub-ability made on the spot on the ability's root
//   ABC_RotateToTarget       a RotateToTarget on the object, sharing these settings
//   ABC_RotateToTargetPoint  a RotateToTargetPoint on the object
//   ABC_AIFindTarget         an AIFindTargetInRange on the object, sharing these settings,
//                            refreshed
// Each of the last three gets or adds its component, so setting up the same object again adds
// nothing.
//
// ABC_InstantAbility: without a lifetime, a sub-ability that hangs under a parent is kept alive
// by that parent's references (by the ability's root when the parent holds none), so it lives
// as long as the ability does; a world one lives by its own references. Setting up the same
// ability again (a reused ability object is built again) first destroys the sub-ability its
// last set-up hung under it, so reuse never piles up sub-abilities. A chain of sub-abilities
// deeper than MaxDepth (an item that makes itself) stops there with an error.

#include <memory>
#include <unordered_map>

#include "combat/abilities/IAbilityComponent.h"
#include "combat/actions/InstantAbilityData.h"
#include "combat/abilities/RotateToTargetData.h"
#include "combat/projectiles/AIFindTargetInRangeData.h"
#include "engine/data/Fields.h"
#include "engine/scene/Object.h"

class ABC_InstantAbility : public IAbilityComponent {
public:
    static constexpr int MaxDepth = 8;

    std::shared_ptr<InstantAbilityData> abilityItem = std::make_shared<InstantAbilityData>();

    void SetUp(AbilityController* ability) override;

    static void describe(engine::FieldList<ABC_InstantAbility>& f);

private:
    // The sub-ability last hung under each ability set up with this component.
    std::unordered_map<engine::Ref<AbilityController>, engine::Ref<AbilityController>> made_;
    size_t pruneAt_ = 16;
};

class ABC_RotateToTarget : public IAbilityComponent {
public:
    std::shared_ptr<RotateToTargetData> rotateData = RotateToTargetData::Default();

    void SetUp(AbilityController* ability) override;

    static void describe(engine::FieldList<ABC_RotateToTarget>& f);
};

class ABC_RotateToTargetPoint : public IAbilityComponent {
public:
    void SetUp(AbilityController* ability) override;

    static void describe(engine::FieldList<ABC_RotateToTargetPoint>& f) { f.base<IAbilityComponent>(); }
};

class ABC_AIFindTarget : public IAbilityComponent {
public:
    std::shared_ptr<AIFindTargetInRangeData> findTargetData = AIFindTargetInRangeData::Default();

    void SetUp(AbilityController* ability) override;

    static void describe(engine::FieldList<ABC_AIFindTarget>& f);
};

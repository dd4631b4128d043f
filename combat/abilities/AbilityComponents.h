#pragma once
// The extra parts an ability item can give every ability object built from it:
//   ABC_RotateToTarget       a RotateToTarget on the object, sharing these settings
//   ABC_RotateToTargetPoint  a RotateToTargetPoint on the object
//   ABC_AIFindTarget         an AIFindTargetInRange on the object, sharing these settings,
//                            refreshed
// Each gets or adds its component, so setting up the same object again adds nothing.

#include <memory>

#include "combat/abilities/IAbilityComponent.h"
#include "combat/abilities/RotateToTargetData.h"
#include "combat/projectiles/AIFindTargetInRangeData.h"
#include "engine/data/Fields.h"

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

#include "combat/abilities/AbilityComponents.h"

#include "combat/abilities/AbilityController.h"
#include "combat/abilities/RotateToTarget.h"
#include "combat/abilities/RotateToTargetPoint.h"
#include "combat/projectiles/AIFindTargetInRange.h"
#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"

void ABC_RotateToTarget::SetUp(AbilityController* ability) {
    if (!ability) return;
    ability->sceneObject().getOrAddComponent<RotateToTarget>().rotateData = rotateData;
}

void ABC_RotateToTarget::describe(engine::FieldList<ABC_RotateToTarget>& f) {
    f.base<IAbilityComponent>();
    f.field("rotateData", &ABC_RotateToTarget::rotateData);
}

void ABC_RotateToTargetPoint::SetUp(AbilityController* ability) {
    if (ability) ability->sceneObject().getOrAddComponent<RotateToTargetPoint>();
}

void ABC_AIFindTarget::SetUp(AbilityController* ability) {
    if (!ability) return;
    auto& finder = ability->sceneObject().getOrAddComponent<AIFindTargetInRange>();
    finder.findTargetData = findTargetData;
    finder.RefreshData();
}

void ABC_AIFindTarget::describe(engine::FieldList<ABC_AIFindTarget>& f) {
    f.base<IAbilityComponent>();
    f.field("findTargetData", &ABC_AIFindTarget::findTargetData);
}

ENGINE_KIND(ABC_RotateToTarget);
ENGINE_KIND(ABC_RotateToTargetPoint);
ENGINE_KIND(ABC_AIFindTarget);

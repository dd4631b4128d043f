#pragma once
// The active part of an ability item: timing, cost, targeting, graphic, the prototype of the
// ability kind, the impact and collision set-up, per-state actions and extra components.
// Shared by every ability built from the item; prototypes in it are cloned by their users. A
// new set-up's kind is the projectile kind.

#include <memory>
#include <string>
#include <vector>

#include "combat/abilities/AbilityAnimationSetUp.h"
#include "combat/abilities/ControlType.h"
#include "combat/abilities/IAbilityComponent.h"
#include "combat/abilities/IConditionAbility.h"
#include "combat/abilities/ImpactAndCollisionSetup.h"
#include "combat/abilities/IndicatorController.h"
#include "combat/abilities/RequireInput.h"
#include "combat/abilities/SpaceMode.h"
#include "data/stats/RPGValue.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"

class AbilityController;
class AbilityItem;
class AttributeItem;
class ControlAbilityController;
class IAbilityController;

namespace engine {
class SceneObject;
}

class ActiveAbilitySetup {
public:
    ActiveAbilitySetup();

    engine::Ref<AbilityItem> _rootItem;
    std::string parentNode;
    engine::Vector3 offsetPosition{};
    bool autoActive = false;
    RequireInput requireInput = RequireInput::None;
    bool targetSelf = false;
    std::shared_ptr<IConditionAbility> conditionAbility;
    bool isHelpful = false;
    bool forceRotateOwnerToTarget = false;  // carried
    bool forceStopMoveOnActive = false;
    bool freezeRotateOnActive = false;  // carried
    ControlType controlType = ControlType::NONE;
    std::shared_ptr<ControlAbilityController> controllerConfig;
    std::shared_ptr<IndicatorController> indicator;  // carried
    bool burstMode = true;
    engine::Ref<AttributeItem> costAttribute;  // carried
    RPGValue costValue{5};
    bool decreaseCostOvertime = false;
    float timeIntervalDecreaseM = 1;
    RPGValue coolDown{5};
    bool startCoolDownFromEnd = true;  // carried
    // 0 means a short random delay, drawn once per ability.
    RPGValue prepareTime{0};
    RPGValue duration{3};
    engine::Ref<engine::ObjectTemplate> graphic;
    SpaceMode graphicParentSpaceMode = SpaceMode::Local;
    RPGValue scaleGraphic{1};
    engine::Vector3 offsetGraphic{};
    std::shared_ptr<IAbilityController> abilityTypeInfo;
    std::shared_ptr<ImpactAndCollisionSetup> impactAndCollisionSetUp = std::make_shared<ImpactAndCollisionSetup>();
    std::shared_ptr<AbilityAnimationSetUp> abilityAnimationSetUp = std::make_shared<AbilityAnimationSetUp>();
    bool checkRangeOnTarget = false;
    RPGValue rangeAbility{0};
    std::vector<std::shared_ptr<IAbilityComponent>> extraComponents;

    AbilityItem* RootItem() const { return _rootItem.get(); }
    // Stores the item and, with a kind prototype, makes the item the blackboard of the
    // prototype and of every impact of the set-up.
    void RootItem(AbilityItem* item);

    // The AbilityController in the object or its children, else a new one on the object;
    // with a kind prototype the controller gets its own clone of it.
    AbilityController* Init(engine::SceneObject& instanceObject);

    // Keeps controllerConfig matching controlType (authoring tools only): an adapter of the
    // wanted type is kept as it is, another one is replaced by a new one; NONE changes nothing.
    void ChangeControlType();

    static void describe(engine::FieldList<ActiveAbilitySetup>& f);
};

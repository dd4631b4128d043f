#pragma once
// The active part of an ability item: timing, cost, targeting, graphic, the prototype of the
// ability kind, the impact and collision set-up, per-state actions and extra components.
// Shared by every ability built from the item; prototypes in it are cloned by their users.
//
// Kinds and adapters that live in later layers plug in through the two factories below: the
// default kind of a new set-up (the projectile kind), and the control adapter wanted for a
// control type.

#include <functional>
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
    using KindFactory = std::function<std::shared_ptr<IAbilityController>()>;
    using AdapterFactory = std::function<std::shared_ptr<ControlAbilityController>(
        ControlType, const std::shared_ptr<ControlAbilityController>& current)>;
    // Makes the kind prototype of a new set-up; unset, a new set-up has none. Safe to assign
    // from a static initialiser.
    static KindFactory& DefaultAbilityType();
    // The adapter to keep for a control type other than NONE, given the current one (returned
    // as it is when it already is of the wanted type); unset, ChangeControlType changes nothing.
    static AdapterFactory& ControlAdapterFor();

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

    // Keeps controllerConfig matching controlType (authoring tools only).
    void ChangeControlType();

    static void describe(engine::FieldList<ActiveAbilitySetup>& f);
};

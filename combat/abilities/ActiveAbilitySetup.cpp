/*
 * Connects an ability's shared settings with the item that owns them, the controllers built from
 * them and the adapter that takes the player's input. The kind held here serves as a prototype:
 * Init gives an object's controller a clone and points that clone back at the controller, so
 * per-object state stays out of the shared set-up. ChangeControlType brings the stored adapter
 * into line with controlType, and has to run after that value changes.
 */
#include "combat/abilities/ActiveAbilitySetup.h"

#include "combat/abilities/AbilityController.h"
#include "combat/abilities/AbilityItem.h"
#include "combat/abilities/DirectionControlAbilityController.h"
#include "combat/abilities/IAbilityController.h"
#include "combat/abilities/PointControlAbilityController.h"
#include "combat/abilities/TriggerControlAbilityController.h"
#include "combat/abilities/TurnOnOffControlAbilityController.h"
#include "combat/actions/GameAction.h"
#include "combat/projectiles/ProjectileAbilityController.h"
#include "data/stats/AttributeItem.h"
#include "engine/data/Fields.h"
#include "engine/scene/SceneObject.h"

// A new set-up begins with the projectile kind, so abilityTypeInfo is null only where something
// has cleared it.
ActiveAbilitySetup::ActiveAbilitySetup() : abilityTypeInfo(std::make_shared<ProjectileAbilityController>()) {}

void ActiveAbilitySetup::RootItem(AbilityItem* item) {
    _rootItem = item;
    // A null item clears only the stored reference; blackboards handed out earlier stay as they
    // are.
    if (!item || !abilityTypeInfo) return;
    abilityTypeInfo->BlackBoard(item);
    if (impactAndCollisionSetUp)
        for (const auto& impact : impactAndCollisionSetUp->effectImpacts)
            if (impact) impact->BlackBoard(item);
}

AbilityController* ActiveAbilitySetup::Init(engine::SceneObject& instanceObject) {
    // The search covers the children too, so a template that carries its controller lower down
    // keeps it and gets no second one.
    AbilityController* controller = instanceObject.getComponentInChildren<AbilityController>(true);
    if (!controller) controller = &instanceObject.addComponent<AbilityController>();
    if (abilityTypeInfo) {
        // Any kind the controller already had is replaced. AbilityController::Initialization
        // clones only when abilityControler is empty, so a later build uses this clone.
        controller->abilityControler = abilityTypeInfo->Clone();
        controller->abilityControler->controller(controller);
    }
    return controller;
}

namespace {
// Returns the current adapter when it is a T or derived from T, which preserves its configured
// values. A null or unrelated adapter gives way to a new T with default values.
template <class T>
std::shared_ptr<ControlAbilityController> Keep(const std::shared_ptr<ControlAbilityController>& current) {
    if (std::dynamic_pointer_cast<T>(current)) return current;
    return std::make_shared<T>();
}
}  // namespace

void ActiveAbilitySetup::ChangeControlType() {
    switch (controlType) {
        case ControlType::POINT: controllerConfig = Keep<PointControlAbilityController>(controllerConfig); break;
        case ControlType::TURN_ON_OFF: controllerConfig = Keep<TurnOnOffControlAbilityController>(controllerConfig); break;
        case ControlType::PRESS_TRIGGER: controllerConfig = Keep<TriggerControlAbilityController>(controllerConfig); break;
        case ControlType::DIRECTION: controllerConfig = Keep<DirectionControlAbilityController>(controllerConfig); break;
        // The adapter is left alone, so going from POINT to NONE and back to POINT finds the same
        // settings. Going through TURN_ON_OFF instead would have replaced them with defaults,
        // unless one adapter kind derives from the other.
        case ControlType::NONE: break;
    }
}

// The root item is not among the fields, because AbilityItem::onEnable supplies it through
// RootItem.
void ActiveAbilitySetup::describe(engine::FieldList<ActiveAbilitySetup>& f) {
    f.field("parentNode", &ActiveAbilitySetup::parentNode);
    f.field("offsetPosition", &ActiveAbilitySetup::offsetPosition);
    f.field("autoActive", &ActiveAbilitySetup::autoActive);
    f.field("requireInput", &ActiveAbilitySetup::requireInput);
    f.field("targetSelf", &ActiveAbilitySetup::targetSelf);
    f.field("conditionAbility", &ActiveAbilitySetup::conditionAbility);
    f.field("isHelpful", &ActiveAbilitySetup::isHelpful);
    f.field("forceRotateOwnerToTarget", &ActiveAbilitySetup::forceRotateOwnerToTarget);
    f.field("forceStopMoveOnActive", &ActiveAbilitySetup::forceStopMoveOnActive);
    f.field("freezeRotateOnActive", &ActiveAbilitySetup::freezeRotateOnActive);
    f.field("controlType", &ActiveAbilitySetup::controlType);
    f.field("controllerConfig", &ActiveAbilitySetup::controllerConfig);
    f.field("indicator", &ActiveAbilitySetup::indicator);
    f.field("burstMode", &ActiveAbilitySetup::burstMode);
    f.field("costAttribute", &ActiveAbilitySetup::costAttribute);
    f.field("costValue", &ActiveAbilitySetup::costValue);
    f.field("decreaseCostOvertime", &ActiveAbilitySetup::decreaseCostOvertime);
    f.field("timeIntervalDecreaseM", &ActiveAbilitySetup::timeIntervalDecreaseM);
    f.field("coolDown", &ActiveAbilitySetup::coolDown);
    f.field("startCoolDownFromEnd", &ActiveAbilitySetup::startCoolDownFromEnd);
    f.field("prepareTime", &ActiveAbilitySetup::prepareTime);
    f.field("duration", &ActiveAbilitySetup::duration);
    f.field("graphic", &ActiveAbilitySetup::graphic);
    f.field("graphicParentSpaceMode", &ActiveAbilitySetup::graphicParentSpaceMode);
    f.field("scaleGraphic", &ActiveAbilitySetup::scaleGraphic);
    f.field("offsetGraphic", &ActiveAbilitySetup::offsetGraphic);
    f.field("abilityTypeInfo", &ActiveAbilitySetup::abilityTypeInfo);
    f.field("impactAndCollisionSetUp", &ActiveAbilitySetup::impactAndCollisionSetUp);
    f.field("abilityAnimationSetUp", &ActiveAbilitySetup::abilityAnimationSetUp);
    f.field("checkRangeOnTarget", &ActiveAbilitySetup::checkRangeOnTarget);
    f.field("rangeAbility", &ActiveAbilitySetup::rangeAbility);
    f.field("extraComponents", &ActiveAbilitySetup::extraComponents);
}

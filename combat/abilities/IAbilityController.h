/*
 * Declares the contract between an ability's controller object and the behaviour it drives, so
 * callers such as the button adapters need only this interface. Properties come as overload pairs:
 * the form without arguments reads and the form with one writes. Outside code follows the ability
 * through the holder that State returns, whose onStateChange signal announces changes.
 */
#pragma once
// An ability kind: the plain object an AbilityController clones from its item and drives.
// Every kind derives from BaseAbilityController, which runs the five-state machine.

#include <memory>
#include <vector>

#include "combat/abilities/StateAbility.h"
#include "engine/fsm/StateHolder.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"

class AbilityController;
class ActiveAbilitySetup;
class Character;
class CombatNode;
class EffectImpact;
class IBlackBoard;

namespace engine {
class SceneObject;
class Transform;
}

using AbilityStateHolder = engine::StateHolder<StateAbility>;

class IAbilityController {
public:
    virtual ~IAbilityController() = default;

    virtual engine::Vector3 TargetPoint() const = 0;
    virtual void TargetPoint(const engine::Vector3& value) = 0;
    virtual Character* SelectedTarget() const = 0;
    virtual void SelectedTarget(Character* value) = 0;
    virtual AbilityController* controller() const = 0;
    virtual void controller(AbilityController* value) = 0;
    // The placement of the owning controller's object; null without a controller.
    virtual engine::Transform* transform() const = 0;
    virtual IBlackBoard* BlackBoard() const = 0;
    // Several names here are overloaded, so a class that overrides one form hides the others;
    // InstantTargetAbility brings them back with using declarations.
    virtual void BlackBoard(IBlackBoard* value) = 0;
    virtual void CancelAbility() = 0;
    virtual void TriggerAbility() = 0;
    virtual void TriggerAbility(const engine::Vector3& position) = 0;
    virtual void TriggerAbility(CombatNode* node) = 0;
    // The per-frame step, run by the controller.
    virtual void Update() = 0;
    virtual void OnImpactTargetCallback(Character* character, engine::SceneObject* nodeObject) = 0;
    virtual void Initialization() = 0;
    virtual void Initialization(ActiveAbilitySetup* config) = 0;
    virtual void InternalAbilityStop() = 0;
    // A separate step from OnDestroy: InstantTargetAbility stops its waiting strikes here and
    // destroys its hit nodes there.
    virtual void AbilityDestroy() = 0;
    virtual void InternalAbilityStart() = 0;
    virtual void OnDestroy() = 0;
    virtual void OnEnable() = 0;
    virtual void OnDisable() = 0;
    virtual AbilityStateHolder* State() const = 0;
    virtual void State(std::shared_ptr<AbilityStateHolder> value) = 0;
    virtual void AbilityCooldownCompleteState() = 0;
    virtual void AbilityReadyState() = 0;
    virtual void AbilityStop() = 0;
    virtual void AbilityStart() = 0;
    virtual void AddEffectImpact(const std::vector<std::shared_ptr<EffectImpact>>& effects) = 0;
    // Settings go over but run state does not: InstantTargetAbility leaves its nodes, players and
    // countdown behind.
    virtual std::shared_ptr<IAbilityController> Clone() const = 0;
    virtual void RefreshData() = 0;
    virtual float ProcessCoolDown() const = 0;
    virtual double ManaCost() const = 0;
    virtual double RangeAbility() const = 0;
    // An entry can be empty once its object is gone, so test it before use, as
    // InstantTargetAbility does.
    virtual const std::vector<engine::Ref<engine::SceneObject>>& Targets() const = 0;
    virtual bool ValidRange() const = 0;
};

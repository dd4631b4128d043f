#pragma once
// The base of every ability kind: the five-state machine None, Ready, Preparing, Playing,
// Cooldown with its timers, burst mode, target and range checks, a feedback player per state
// and a hook per step for the concrete kinds (all hooks are empty here).
//
// Time: the prepare, playing and cooldown timers count the controller's group time; the
// cooldown counter in None and Ready counts the engine's scaled frame time. A controller whose
// own time scale is exactly 0 does nothing at all.
//
// Cycle: a burst ability runs by itself once started, Cooldown -> Ready -> Preparing ->
// Playing -> Cooldown while it has a valid target, and Cooldown -> Ready -> Cooldown while it
// has none. A non-burst ability plays once per trigger, Preparing -> Playing -> Cooldown ->
// Ready -> None, and takes its next trigger once the counter in None has again reached the
// cooldown.
//
// Decisions of this game on the open points:
//   - A burst ability with a cooldown of 0 or less and no valid target would bounce between
//     Ready and Cooldown without end; its Cooldown then completes at the next per-frame step.
//     Every other cooldown of 0 or less ends on entry.
//   - Leaving Preparing or Playing by any path (to Ready when the prepared target is gone,
//     the silent switch of a burst ability to Cooldown, a stop) takes back the speed factor
//     the ability put on its owner and the reference it took on its pooled object. The silent
//     switch leaves the playing feedback running.
//   - ProcessCoolDown with a total of 0 or less is 0.

#include <memory>
#include <optional>
#include <vector>

#include "combat/abilities/IAbilityController.h"
#include "combat/abilities/IConditionAbility.h"
#include "combat/abilities/ImpactAndCollisionSetup.h"
#include "combat/abilities/RequireInput.h"
#include "combat/projectiles/IReceiveTarget.h"
#include "data/stats/RPGValue.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "framework/IBlackBoard.h"

class AttributeItem;
class CharacterMovement;
class CombatRoot;
class IRotateToTarget;
class ISymbiotic;
class RPG_Player;
class StateAnimationConfig;

class BaseAbilityController : public IAbilityController, public IReceiveTarget {
public:
    // ---- What every per-frame step reads, first: two cache lines with the vtable ----
    engine::Ref<AbilityController> _controller;
    std::shared_ptr<AbilityStateHolder> currentState;
    float currentDurationPlaying = 0;
    float currentCooldownTime = 0;
    float currentPreparingTime = 0;
    bool autoActive = false;  // a setting
    bool burstMode = false;   // a setting
    RPGValue coolDownTime;    // a setting

    // ---- Settings, copied from the set-up by Initialization(config) ----
    RPGValue prepareTime;  // only its constant is read
    RPGValue durationAbility;
    engine::Ref<AttributeItem> attributeCost;  // carried
    RPGValue costValue;
    bool checkRangeAbility = false;
    RPGValue rangeAbility;
    bool decreaseCostOvertime = false;
    bool forceOwnerRotateTarget = false;  // carried
    bool forceStopMove = false;
    bool freezeRotateOnActive = false;  // carried
    bool targetSelf = false;
    float timeIntervalDecreaseCost = 0;
    RequireInput requireTarget = RequireInput::None;
    bool IsHelpFul = false;
    std::shared_ptr<ImpactAndCollisionSetup> impactInfo;  // shared with the set-up

    // ---- Run-time state ----
    engine::Ref<IRotateToTarget> _rotateToTarget;
    float lastTimeDecreaseMana = 0;
    engine::Ref<RPG_Player> PrepareStatePlayer, ReadyStatePlayer, PlayingStatePlayer, CoolDownStatePlayer;
    std::vector<engine::Vector3> CacheTargetPoint;
    std::shared_ptr<IConditionAbility> _conditionAbility;
    engine::Ref<Character> selectedTarget;
    engine::Ref<IBlackBoard> _blackBoard;
    engine::Ref<engine::FeedbackPlayer> ImpactFeedback;  // nothing reads it
    engine::Ref<ISymbiotic> symbotic;
    std::vector<engine::Vector3> TargetPoints;  // nothing reads it
    engine::Vector3 _targetPoint{};
    std::vector<engine::Ref<engine::SceneObject>> targets;
    // Targets cached by a kind; absent until a kind builds it.
    std::optional<std::vector<engine::Ref<engine::SceneObject>>> CacheTargets;

    // ---- The kind interface ----
    engine::Vector3 TargetPoint() const override { return _targetPoint; }
    void TargetPoint(const engine::Vector3& value) override { _targetPoint = value; }
    Character* SelectedTarget() const override;
    void SelectedTarget(Character* value) override;
    AbilityController* controller() const override;
    void controller(AbilityController* value) override;
    engine::Transform* transform() const override;
    IBlackBoard* BlackBoard() const override { return _blackBoard.get(); }
    void BlackBoard(IBlackBoard* value) override { _blackBoard = value; }
    void CancelAbility() override;
    void TriggerAbility() override;
    void TriggerAbility(const engine::Vector3& position) override;
    void TriggerAbility(CombatNode* node) final;
    void Update() override;
    void OnImpactTargetCallback(Character* /*character*/, engine::SceneObject* /*nodeObject*/) override {}
    void Initialization() override;
    void Initialization(ActiveAbilitySetup* config) override;
    void InternalAbilityStop() final;
    void AbilityDestroy() override;
    void InternalAbilityStart() final;
    void OnDestroy() override {}
    // Stops every timed routine running on the controller.
    void OnEnable() override;
    void OnDisable() override {}
    AbilityStateHolder* State() const override { return currentState.get(); }
    void State(std::shared_ptr<AbilityStateHolder> value) override { currentState = std::move(value); }
    void AddEffectImpact(const std::vector<std::shared_ptr<EffectImpact>>& effects) override;
    void RefreshData() override {}
    float ProcessCoolDown() const override;
    double ManaCost() const override;
    double RangeAbility() const override;
    const std::vector<engine::Ref<engine::SceneObject>>& Targets() const override { return targets; }
    bool ValidRange() const override;

    // ---- Target receiver ----
    void AddTargets(const std::vector<engine::SceneObject*>& objects) override;
    void AddTarget(engine::SceneObject* target) override;
    void RemoveTarget(engine::SceneObject* target) override;
    int OrderComponent() const override { return 999; }

    // ---- Hooks for the concrete kinds ----
    virtual float GetDuration() const;
    virtual void AbilityPreparingState() {}
    virtual void AbilityStartPreparingState() {}
    virtual void AbilityPreparingCompleteState() {}
    virtual void AbilityStartPlayingState() {}
    virtual void AbilityPlayingState() {}
    virtual void AbilityStopPlayingState() {}
    virtual void AbilityStartCoolDownState() {}
    virtual void AbilityCooldownState() {}
    void AbilityCooldownCompleteState() override {}
    void AbilityReadyState() override {}
    void AbilityStop() override {}
    void AbilityStart() override {}

    // ---- Queries and steps ----
    Character* Owner() const;
    ::CombatRoot* CombatRoot() const;
    ISymbiotic* Symbotic();
    StateAbility CurrentState() const;
    // The first target; else the selected target's object while it exists; else null.
    engine::SceneObject* Target() const;
    engine::SceneObject* CacheTarget() const;
    bool ValidTarget() const;
    bool ValidCacheTarget() const;
    // On X and Y only, bound inclusive.
    bool ValidRangeWith(engine::SceneObject* target) const;
    bool ValidToPlaying() const;
    bool IsForceRotateToTarget();
    IRotateToTarget* RotateToTarget();
    void ForceRotateToTarget();
    void SetEffectImpact(const std::vector<std::shared_ptr<EffectImpact>>& effects);
    engine::Ref<RPG_Player> GenerateAnimation(StateAnimationConfig* config, engine::Ref<RPG_Player> player);
    void OnStateChange();

    void InternalAbilityStartPrepareState();
    void InternalAbilityPreparingState();
    void InternalAbilityPrepareCompleteState();
    void InternalAbilityStartPlayingState();
    void InternalAbilityPlayingState();
    void InternalAbilityStopPlaying();
    void InternalAbilityStartCooldownState();
    void InternalAbilityCooldownState();
    void InternalAbilityCooldownCompleteState();
    void InternalAbilityReadyState();
    void InternalRequestPlaying();
    void InternalAbilityWaitingState();

    // Kinds are configured only by the set-up; a kind lists this as its base.
    static void describe(engine::FieldList<BaseAbilityController>& f);

protected:
    BaseAbilityController() = default;
    // Copies the settings and run-time values a clone starts from.
    void CopyInto(BaseAbilityController& clone) const;

private:
    void ChangeState(StateAbility state, bool callback);
    // Takes back what Preparing and Playing put on the owner and the pooled object.
    void ReleaseActiveHolds();
    void ApplyStopMove();
    void ReleaseStopMove();
    void HoldReference();
    void ReleaseReference();
    float GroupDeltaTime() const;

    bool speedFactorApplied_ = false;
    engine::Ref<CharacterMovement> speedFactorMovement_;  // the movement that holds the factor
    bool referenceHeld_ = false;
    // The Cooldown being entered ends at the next step rather than on entry.
    bool deferCooldownEnd_ = false;
    // A Cooldown is completing on entry (a second one inside it would close a loop).
    bool completingCooldown_ = false;
};

// The base a concrete kind T derives from: Clone makes a new T with the same settings.
template <class T>
class BaseAbilityControllerOf : public BaseAbilityController {
public:
    std::shared_ptr<IAbilityController> Clone() const override {
        auto clone = std::make_shared<T>();
        CopyInto(*clone);
        return clone;
    }
};

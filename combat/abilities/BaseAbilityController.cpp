/*
 * Runs an ability from two sides: Update advances the timer of the current state, while triggers
 * and new targets ask for the next cycle. After set-up, switches go through ChangeState, which
 * gives back what the ability holds on others and, unless silent, leads to OnStateChange, which
 * swaps feedbacks and runs the entry step of the new state. An entry step may switch again, so one
 * call can pass through several states before it returns. The controller must be assigned first,
 * since stats, players and impacts are reached through it, and until Initialization has built the
 * state holder ChangeState does nothing.
 */
#include "combat/abilities/BaseAbilityController.h"

#include <algorithm>
#include <cmath>

#include "combat/abilities/AbilityAnimationSetUp.h"
#include "combat/abilities/AbilityController.h"
#include "combat/abilities/ActiveAbilitySetup.h"
#include "combat/abilities/IRotateToTarget.h"
#include "combat/actions/RPG_Player.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterMovement.h"
#include "combat/fighter/ISymbiotic.h"
#include "combat/nodes/CombatRoot.h"
#include "combat/nodes/RPGUltis.h"
#include "combat/projectiles/AIFindTargetInRange.h"
#include "data/stats/StatHolder.h"
#include "engine/core/Random.h"
#include "engine/data/Fields.h"
#include "engine/math/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace {

// The two states in which a speed factor or a pooled reference may be held; ChangeState releases
// both when a switch leaves this pair.
bool IsActiveState(StateAbility state) { return state == StateAbility::Preparing || state == StateAbility::Playing; }

// GetValue with a plain constant answered in place: every step reads the cooldown.
double BaseAbilityCooldownValue(const RPGValue& value) {
    // Both modes must be plain for the shortcut: a final operator other than Normal still has to
    // be applied to a constant, so that case takes the full evaluation.
    if (value.mode == RPGValueMode::Constant && value.finalMode == RPGFinalOperator::Normal) return value.constantValue;
    return value.GetValue();
}

// Z is ignored, so depth does not affect range: (0, 0, 9) and (3, 4, 0) are 5 apart.
float Distance2D(const engine::Vector3& a, const engine::Vector3& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

// ---- Bindings ----

Character* BaseAbilityController::SelectedTarget() const { return selectedTarget.get(); }

// The new target is stored first, so it counts as the fallback of Target() even when it does not
// enter the list. Choosing the same target again, or null, stops after the store and leaves the
// list as it was.
void BaseAbilityController::SelectedTarget(Character* value) {
    const engine::Ref<Character> previous = selectedTarget;
    selectedTarget = value;
    if (previous == selectedTarget || !value) return;
    AbilityController* owner = controller();
    if (!owner) return;
    if (auto* finder = owner->getComponent<AIFindTargetInRange>()) {
        // Unlike ValidRange, this distance includes Z and is compared with the range whether or
        // not checkRangeAbility is set.
        const float distance = (owner->transform().position() - value->transform().position()).magnitude();
        if (distance <= RangeAbility()) finder->ForceAddTarget(value);
        return;
    }
    // Without a finder the choice replaces the current target instead of joining it. With an empty
    // list Target() already returns the new selection, and the removal then finds nothing to
    // erase.
    if (engine::SceneObject* current = Target()) RemoveTarget(current);
    AddTarget(&value->sceneObject());
}

AbilityController* BaseAbilityController::controller() const { return _controller.get(); }

void BaseAbilityController::controller(AbilityController* value) { _controller = value; }

engine::Transform* BaseAbilityController::transform() const {
    AbilityController* owner = controller();
    return owner ? &owner->transform() : nullptr;
}

Character* BaseAbilityController::Owner() const {
    AbilityController* owner = controller();
    return owner ? owner->Owner() : nullptr;
}

CombatRoot* BaseAbilityController::CombatRoot() const {
    AbilityController* owner = controller();
    return owner ? owner->CombatRoot() : nullptr;
}

ISymbiotic* BaseAbilityController::Symbotic() {
    // The lookup result is kept. Without a controller the handle stays unset, so a later call
    // tries again.
    if (!symbotic.wasSet()) {
        if (AbilityController* owner = controller()) symbotic = owner->getComponent<ISymbiotic>();
    }
    return symbotic.get();
}

StateAbility BaseAbilityController::CurrentState() const {
    return currentState ? currentState->CurrentState : StateAbility::None;
}

// ---- Life ----

void BaseAbilityController::Initialization() {
    // The holder is built once and reused by later initializations, so a pointer handed out by
    // State() stays the same across a rebuild.
    if (!currentState) {
        AbilityController* owner = controller();
        currentState = std::make_shared<AbilityStateHolder>(owner ? &owner->sceneObject() : nullptr, true);
    }
    currentState->Initialization();
    ReleaseActiveHolds();  // a rebuilt ability holds nothing from an earlier life
    // A silent reset: no exit feedback and no entry step may run while the ability is being set
    // up.
    currentState->changeState(StateAbility::None, false);
    currentState->onStateChange.add([this] { OnStateChange(); }, this);
}

void BaseAbilityController::Initialization(ActiveAbilitySetup* config) {
    // A null set-up leaves the present settings untouched; the rotation component is still looked
    // up again below.
    if (config) {
        autoActive = config->autoActive;
        burstMode = config->burstMode;
        prepareTime = config->prepareTime;
        durationAbility = config->duration;
        coolDownTime = config->coolDown;
        attributeCost = config->costAttribute;
        costValue = config->costValue;
        checkRangeAbility = config->checkRangeOnTarget;
        rangeAbility = config->rangeAbility;
        decreaseCostOvertime = config->decreaseCostOvertime;
        forceOwnerRotateTarget = config->forceRotateOwnerToTarget;
        forceStopMove = config->forceStopMoveOnActive;
        freezeRotateOnActive = config->freezeRotateOnActive;
        targetSelf = config->targetSelf;
        timeIntervalDecreaseCost = config->timeIntervalDecreaseM;
        requireTarget = config->requireInput;
        IsHelpFul = config->isHelpful;
        impactInfo = config->impactAndCollisionSetUp;

        if (AbilityAnimationSetUp* animation = config->abilityAnimationSetUp.get()) {
            // The existing player is passed in, and it also comes back unchanged when the state
            // has no actions.
            CoolDownStatePlayer = GenerateAnimation(animation->cooldownState.get(), CoolDownStatePlayer);
            ReadyStatePlayer = GenerateAnimation(animation->readyState.get(), ReadyStatePlayer);
            PlayingStatePlayer = GenerateAnimation(animation->playingState.get(), PlayingStatePlayer);
            PrepareStatePlayer = GenerateAnimation(animation->prepareState.get(), PrepareStatePlayer);
        }
        if (impactInfo) SetEffectImpact(impactInfo->effectImpacts);

        ::CombatRoot* root = CombatRoot();
        // Values that depend on stats must be bound before they are read, so this precedes the
        // cooldown read at the end of the block. prepareTime is not bound because its constant is
        // used directly. Without a root the values are bound to null.
        IStatContainer* stats = root ? root->StatHolder() : nullptr;
        costValue.Init(stats);
        durationAbility.Init(stats);
        coolDownTime.Init(stats);
        rangeAbility.Init(stats);

        targetSelf = config->targetSelf;
        // The set-up is shared by the abilities built from it, so each ability takes its own clone
        // of the condition.
        _conditionAbility = config->conditionAbility ? config->conditionAbility->Clone() : nullptr;
        // The counter starts full, so the first trigger does not wait: with a cooldown of 5 it
        // starts at 5, and TriggerAbility tests 5 > 5, which is false.
        currentCooldownTime = static_cast<float>(coolDownTime.GetValue());
    }
    _rotateToTarget = nullptr;
    if (AbilityController* owner = controller()) _rotateToTarget = owner->getComponent<IRotateToTarget>();
}

void BaseAbilityController::OnEnable() {
    if (AbilityController* owner = controller()) owner->stopAllRoutines();
}

void BaseAbilityController::InternalAbilityStart() {
    // Starting is accepted from None alone, so a second call during a running cycle changes
    // nothing.
    if (CurrentState() != StateAbility::None) return;
    AbilityStart();
    if (::CombatRoot* root = CombatRoot()) {
        // Removing first keeps a single registration when the ability is started again; otherwise
        // one impact would be reported twice.
        root->OnImpactTargetCallback.removeAll(this);
        root->OnImpactTargetCallback.add(
            [this](Character* character, engine::SceneObject* nodeObject) { OnImpactTargetCallback(character, nodeObject); },
            this);
    }
    // With a condition the start is left to InternalAbilityWaitingState, which Update polls while
    // the state is None.
    if (autoActive && !_conditionAbility) TriggerAbility();
}

void BaseAbilityController::InternalAbilityStop() {
    // An active ability is first ended through the normal stop, so its hook runs and its holds are
    // released. That path enters Cooldown and may run on from there, which is why the switch to
    // None comes after it.
    if (IsActiveState(CurrentState())) {
        InternalAbilityStopPlaying();
        currentDurationPlaying = 0;
    }
    ChangeState(StateAbility::None, true);
    AbilityStop();
    if (::CombatRoot* root = CombatRoot()) root->OnImpactTargetCallback.removeAll(this);
}

// Goes further than InternalAbilityStop: it also drops the prepare timer, targets, cached targets
// and selection, so no handle to a scene object stays in them.
void BaseAbilityController::AbilityDestroy() {
    if (IsActiveState(CurrentState())) {
        InternalAbilityStopPlaying();
        currentDurationPlaying = 0;
        currentPreparingTime = 0;
    }
    ChangeState(StateAbility::None, true);
    AbilityStop();
    if (::CombatRoot* root = CombatRoot()) root->OnImpactTargetCallback.removeAll(this);
    targets.clear();
    if (CacheTargets) CacheTargets->clear();
    selectedTarget = nullptr;
}

// The silent switch skips InternalAbilityReadyState, so a burst ability does not restart at once;
// a new target or trigger can start it again. Leaving Preparing or Playing this way still releases
// the holds.
void BaseAbilityController::CancelAbility() { ChangeState(StateAbility::Ready, false); }

// ---- Triggers ----

void BaseAbilityController::TriggerAbility() {
    const double cooldown = coolDownTime.GetValue();
    // An unfinished cooldown refuses a non-burst ability but sends a burst one to Cooldown to wait
    // out the rest: with a cooldown of 5 and a counter of 2, Update counts the remaining 3. The
    // trigger itself then ends below, because Cooldown is neither None nor Ready.
    if (cooldown > 0 && cooldown > currentCooldownTime && CurrentState() != StateAbility::Cooldown) {
        if (!burstMode) return;
        ChangeState(StateAbility::Cooldown, false);
    }
    const StateAbility state = CurrentState();
    if (state == StateAbility::None) {
        // Silent, because the entry step of Ready would send a non-burst ability straight back to
        // None before it could play. That step also adds the owner as target, so the self-target
        // case is handled here instead.
        ChangeState(StateAbility::Ready, false);
        if (requireTarget == RequireInput::Target && targetSelf)
            if (Character* owner = Owner()) AddTarget(&owner->sceneObject());
    } else if (state != StateAbility::Ready) {
        return;
    }
    InternalRequestPlaying();
}

// The point is stored before triggering, since the trigger can reach the hooks of a kind within
// the same call.
void BaseAbilityController::TriggerAbility(const engine::Vector3& position) {
    TargetPoint(position);
    TriggerAbility();
}

void BaseAbilityController::TriggerAbility(CombatNode* node) {
    if (node) {
        const engine::Vector3 target = node->transform().position();
        TargetPoint(target);
        if (engine::Transform* own = transform()) {
            const engine::Vector3 here = own->position();
            float angle = std::atan2(target.y - here.y, target.x - here.x) * engine::math::Rad2Deg;
            // A negative X scale mirrors the local X axis, so half a turn is added to keep it
            // pointing at the node. For a target straight to the right the angle is 0; mirrored,
            // it becomes 180, which turns the flipped axis back to the right.
            if (own->localScale().x < 0) angle += 180;
            own->localRotation(engine::Quaternion::euler(0, 0, angle));
        }
    }
    TriggerAbility();
}

void BaseAbilityController::InternalRequestPlaying() {
    // A non-burst ability without a valid target stays in Ready, and a later trigger tries again
    // from there.
    if (ValidToPlaying()) {
        ChangeState(StateAbility::Preparing, true);
    } else if (burstMode) {
        // Without a target and without a cooldown, Ready and Cooldown would call each other
        // for ever: this Cooldown ends at the next step instead.
        deferCooldownEnd_ = true;
        ChangeState(StateAbility::Cooldown, true);
        deferCooldownEnd_ = false;
    }
}

void BaseAbilityController::InternalAbilityWaitingState() {
    // The condition matters for automatic abilities alone; a manual trigger does not consult it.
    if (autoActive && _conditionAbility && _conditionAbility->CheckCondition(controller())) TriggerAbility();
}

// ---- Per-frame step ----

float BaseAbilityController::GroupDeltaTime() const {
    AbilityController* owner = controller();
    return owner ? owner->time().deltaTime() : 0.0f;
}

void BaseAbilityController::Update() {
    // The handle read in place (what controller() returns): every ability asks every frame.
    AbilityController* owner = _controller.get();
    if (!owner) return;
    // The cached binding read in place (what time() returns first), without the call.
    TimeControllerElement* bound = owner->_time.get();
    TimeControllerElement& clock = bound ? *bound : owner->time();
    // Tested before the switch, so a stopped group freezes the cooldown counter of None and Ready
    // too, although that one counts engine time.
    if (clock.TimeScale() == 0) return;
    switch (currentState ? currentState->CurrentState : StateAbility::None) {
        case StateAbility::Playing: InternalAbilityPlayingState(); break;
        case StateAbility::Cooldown:
            // InternalAbilityCooldownState on the binding in hand: most abilities spend most
            // frames here, and the binding does not change within the step.
            AbilityCooldownState();
            currentCooldownTime += clock.deltaTime();
            if (BaseAbilityCooldownValue(coolDownTime) <= currentCooldownTime) InternalAbilityCooldownCompleteState();
            break;
        case StateAbility::Preparing: InternalAbilityPreparingState(); break;
        case StateAbility::None:
        case StateAbility::Ready: {
            const double cooldown = BaseAbilityCooldownValue(coolDownTime);
            // The comparison includes equality, so the counter runs slightly past the cooldown and
            // then stops growing. TriggerAbility accepts a counter equal to the cooldown, so this
            // extra step delays nothing.
            if (cooldown > 0 && cooldown >= currentCooldownTime) currentCooldownTime += engine::Time::deltaTime();
            // Checked after the counter has moved, so an automatic trigger sees the time of this
            // frame.
            if (CurrentState() == StateAbility::None) InternalAbilityWaitingState();
            break;
        }
    }
}

// ---- State changes ----

void BaseAbilityController::ChangeState(StateAbility state, bool callback) {
    // A switch to the current state is dropped, so its entry step and feedback do not run a second
    // time.
    if (!currentState || currentState->CurrentState == state) return;
    // Released before the switch, because the callback may already start the next Preparing, which
    // takes new holds. Preparing to Playing stays within the active pair, so a stop put on in
    // Preparing lasts through Playing.
    if (IsActiveState(currentState->CurrentState) && !IsActiveState(state)) ReleaseActiveHolds();
    currentState->changeState(state, callback);
}

void BaseAbilityController::OnStateChange() {
    if (!currentState) return;
    // Both states are copied up front: the entry step at the end can switch again and overwrite
    // them in the holder.
    const StateAbility current = currentState->CurrentState;
    const StateAbility previous = currentState->PreviousState;
    if (current == previous) return;
    if (AbilityController* owner = controller()) {
        // The first entry for a state is the one used, and the old feedback stops before the new
        // one plays.
        for (auto& animation : owner->animations)
            if (animation.state == previous) {
                if (engine::FeedbackPlayer* player = animation.feedbackState.get()) player->stopFeedbacks();
                break;
            }
        for (auto& animation : owner->animations)
            if (animation.state == current) {
                if (engine::FeedbackPlayer* player = animation.feedbackState.get()) player->playFeedbacks();
                break;
            }
    }
    // Last on purpose: an entry step may call back into this method through another switch, and
    // the feedbacks of this one must be settled by then.
    switch (current) {
        case StateAbility::Playing: InternalAbilityStartPlayingState(); break;
        case StateAbility::Cooldown: InternalAbilityStartCooldownState(); break;
        case StateAbility::Ready: InternalAbilityReadyState(); break;
        case StateAbility::Preparing: InternalAbilityStartPrepareState(); break;
        case StateAbility::None: break;
    }
}

void BaseAbilityController::ReleaseActiveHolds() {
    ReleaseStopMove();
    ReleaseReference();
}

// Adds the factor 0 at most once and remembers which movement received it. With no owner or no
// movement the flag stays clear, so the release has nothing to undo.
void BaseAbilityController::ApplyStopMove() {
    if (speedFactorApplied_) return;
    Character* owner = Owner();
    CharacterMovement* movement = owner ? owner->getComponent<CharacterMovement>() : nullptr;
    if (!movement) return;
    movement->AddMultipleSpeed(0);
    speedFactorMovement_ = movement;
    speedFactorApplied_ = true;
}

void BaseAbilityController::ReleaseStopMove() {
    if (!speedFactorApplied_) return;
    // The factor is taken from the remembered movement rather than looked up through the owner
    // again, so adding and removing stay paired on one object.
    speedFactorApplied_ = false;
    if (CharacterMovement* movement = speedFactorMovement_.get()) movement->RemoveMultipleSpeed(0);
    speedFactorMovement_ = nullptr;
}

void BaseAbilityController::HoldReference() {
    // The flag pairs each AddReference with one RemoveReference, even when both Playing's end and
    // the following switch ask for the release.
    if (referenceHeld_) return;
    ISymbiotic* symbiotic = Symbotic();
    AbilityController* owner = controller();
    if (!symbiotic || !owner) return;
    symbiotic->AddReference(owner);
    referenceHeld_ = true;
}

void BaseAbilityController::ReleaseReference() {
    if (!referenceHeld_) return;
    referenceHeld_ = false;
    // Reads the stored handle instead of calling Symbotic(), so a release cannot look up a
    // component that never got the reference.
    ISymbiotic* symbiotic = symbotic.get();
    AbilityController* owner = controller();
    if (symbiotic && owner) symbiotic->RemoveReference(owner);
}

// ---- Preparing ----

void BaseAbilityController::InternalAbilityStartPrepareState() {
    // The owner is stopped before the feedback and the hook, so both begin with the speed factor
    // in place.
    if (forceStopMove) ApplyStopMove();
    if (RPG_Player* player = PrepareStatePlayer.get()) player->playFeedbacks();
    AbilityStartPreparingState();
    // The drawn value overwrites the setting, so later cycles reuse it until the set-up is applied
    // again.
    if (prepareTime.Value() == 0) prepareTime = RPGValue(engine::Random::range(0.0f, 0.2f));
    // A negative prepare time ends Preparing on entry, without waiting for Update.
    if (prepareTime.Value() <= 0) InternalAbilityPrepareCompleteState();
}

void BaseAbilityController::InternalAbilityPreparingState() {
    AbilityPreparingState();
    currentPreparingTime += GroupDeltaTime();
    // The bound is inclusive: a prepare time of 0.5 with steps of 0.25 completes on the second
    // step.
    if (currentPreparingTime >= prepareTime.Value()) InternalAbilityPrepareCompleteState();
}

void BaseAbilityController::InternalAbilityPrepareCompleteState() {
    // Cleared before anything else, because the switches below can lead into another Preparing
    // that must count from 0.
    currentPreparingTime = 0;
    if (RPG_Player* player = PrepareStatePlayer.get()) player->stopFeedbacks();
    AbilityPreparingCompleteState();
    // The target may have died or vanished during preparation. The finder gets one chance to
    // supply another before validity is tested again below.
    if (!ValidTarget())
        if (::CombatRoot* root = CombatRoot())
            if (auto* finder = root->getComponent<AIFindTargetInRange>()) {
                finder->RemoveAllTarget();
                finder->ForceFindTarget();
            }
    if (CurrentState() != StateAbility::Preparing) return;  // a receiver moved the ability on
    // Range is tested here and not at the request. On failure the ability returns to Ready with a
    // callback: a burst one tries again from there, a non-burst one ends in None.
    if (ValidTarget() && ValidRange()) {
        // Counted before the switch, so the entry step of Playing already sees the new value.
        if (::CombatRoot* root = CombatRoot()) root->requestAttack += 1;
        ChangeState(StateAbility::Playing, true);
    } else {
        ChangeState(StateAbility::Ready, true);
    }
}

// ---- Playing ----

void BaseAbilityController::InternalAbilityStartPlayingState() {
    // Taken before the hook runs, so the pooled object is already referenced when a kind starts
    // its work.
    HoldReference();
    if (RPG_Player* player = PlayingStatePlayer.get()) player->playFeedbacks();
    // The query is also what fills the cached component that ForceRotateToTarget uses.
    if (IsForceRotateToTarget()) ForceRotateToTarget();
    // An ability whose controller is itself a node leaves the ignore list of the root alone.
    if (AbilityController* owner = controller())
        if (!owner->IsNode())
            if (::CombatRoot* root = CombatRoot()) root->ClearIgnore();
    AbilityStartPlayingState();
    // A duration of 0 or less ends on entry, but after the hook, so an instant ability still acts
    // once. The state is tested again because the hook may already have moved the ability on.
    if (CurrentState() == StateAbility::Playing && durationAbility.GetValue() <= 0) InternalAbilityStopPlaying();
}

void BaseAbilityController::InternalAbilityPlayingState() {
    AbilityPlayingState();
    currentDurationPlaying += GroupDeltaTime();
    // Tested after the hook and the added time, so the hook also runs on the step that ends
    // Playing.
    if (durationAbility.GetValue() <= currentDurationPlaying) {
        InternalAbilityStopPlaying();
    } else if (decreaseCostOvertime && currentDurationPlaying - lastTimeDecreaseMana > timeIntervalDecreaseCost) {
        lastTimeDecreaseMana = currentDurationPlaying;
        InternalAbilityStopPlaying();
    }
}

void BaseAbilityController::InternalAbilityStopPlaying() {
    // The timers are cleared before the switch, because entering Cooldown can run on into a new
    // cycle that must start from 0.
    currentCooldownTime = 0;
    currentDurationPlaying = 0;
    // Released ahead of the hook, so AbilityStopPlayingState runs with the owner's speed factor
    // gone. The flags make the release in ChangeState harmless afterwards.
    ReleaseActiveHolds();
    if (RPG_Player* player = PlayingStatePlayer.get()) player->stopFeedbacks();
    AbilityStopPlayingState();
    ChangeState(StateAbility::Cooldown, true);
}

// ---- Cooldown ----

void BaseAbilityController::InternalAbilityStartCooldownState() {
    if (RPG_Player* player = CoolDownStatePlayer.get()) player->playFeedbacks();
    AbilityStartCoolDownState();
    if (coolDownTime.GetValue() > 0) return;
    // A burst ability that came around the whole cycle within one call ends its Cooldown at
    // the next step, as does one that has no target: otherwise the cycle never returns.
    if (deferCooldownEnd_ || completingCooldown_) return;
    // Completing enters Ready, which can run the whole cycle again inside this call. With cooldown
    // 0, duration 0 and prepare time -1, the inner Cooldown returns at the test above, and the
    // next Update ends it because 0 is not greater than its counter.
    completingCooldown_ = true;
    InternalAbilityCooldownCompleteState();
    completingCooldown_ = false;
}

void BaseAbilityController::InternalAbilityCooldownState() {
    AbilityCooldownState();
    currentCooldownTime += GroupDeltaTime();
    if (coolDownTime.GetValue() <= currentCooldownTime) InternalAbilityCooldownCompleteState();
}

void BaseAbilityController::InternalAbilityCooldownCompleteState() {
    // Back to 0 rather than left full: a burst ability without a target enters Cooldown again from
    // Ready and waits the full time.
    currentCooldownTime = 0;
    currentDurationPlaying = 0;
    // This mark is compared with the playing timer, so the two have to be reset together.
    lastTimeDecreaseMana = 0;
    if (RPG_Player* player = CoolDownStatePlayer.get()) player->stopFeedbacks();
    AbilityCooldownCompleteState();
    ChangeState(StateAbility::Ready, true);
}

// ---- Ready ----

void BaseAbilityController::InternalAbilityReadyState() {
    if (requireTarget == RequireInput::Target && targetSelf)
        if (Character* owner = Owner()) {
            // Pushed into the list directly: AddTarget would switch a burst ability to Preparing
            // at this point, before the ready feedback and hook have run. The search keeps
            // repeated cycles from adding the owner again.
            const engine::Ref<engine::SceneObject> self(&owner->sceneObject());
            if (std::find(targets.begin(), targets.end(), self) == targets.end()) targets.push_back(self);
        }
    if (RPG_Player* player = ReadyStatePlayer.get()) player->playFeedbacks();
    AbilityReadyState();
    // For a non-burst ability this ends the cycle: the stop leads from Ready to None and runs the
    // AbilityStop hook.
    if (burstMode) InternalRequestPlaying();
    else InternalAbilityStop();
}

// ---- Targets ----

void BaseAbilityController::AddTarget(engine::SceneObject* target) {
    if (!target) return;
    const engine::Ref<engine::SceneObject> ref(target);
    // A target appears once at most, so a single RemoveTarget is enough to drop it.
    if (std::find(targets.begin(), targets.end(), ref) == targets.end()) targets.push_back(ref);
    // A burst ability waiting in Ready starts as soon as a valid target arrives; in other states
    // the target is just stored.
    if (!targets.empty() && burstMode && CurrentState() == StateAbility::Ready && ValidToPlaying())
        ChangeState(StateAbility::Preparing, true);
}

void BaseAbilityController::AddTargets(const std::vector<engine::SceneObject*>& objects) {
    for (engine::SceneObject* target : objects) {
        if (!target) continue;
        const engine::Ref<engine::SceneObject> ref(target);
        if (std::find(targets.begin(), targets.end(), ref) == targets.end()) targets.push_back(ref);
    }
    // Decided once, after the whole group is in the list, so the start does not depend on the
    // first object being valid.
    if (burstMode && CurrentState() != StateAbility::None && ValidToPlaying()) ChangeState(StateAbility::Preparing, true);
}

void BaseAbilityController::RemoveTarget(engine::SceneObject* target) {
    const engine::Ref<engine::SceneObject> ref(target);
    auto it = std::find(targets.begin(), targets.end(), ref);
    // Erasing keeps the order of the rest, which matters because Target() takes the first one that
    // still exists.
    if (it != targets.end()) targets.erase(it);
}

engine::SceneObject* BaseAbilityController::Target() const {
    // Handles whose object is gone are skipped but stay in the list.
    for (const auto& target : targets)
        if (engine::SceneObject* object = target.get()) return object;
    if (Character* selected = selectedTarget.get()) return &selected->sceneObject();
    return nullptr;
}

engine::SceneObject* BaseAbilityController::CacheTarget() const {
    // Without a cached list, or with nothing alive in it, the selected target is used, as in
    // Target().
    if (CacheTargets)
        for (const auto& target : *CacheTargets)
            if (engine::SceneObject* object = target.get()) return object;
    if (Character* selected = selectedTarget.get()) return &selected->sceneObject();
    return nullptr;
}

namespace {
bool ValidTargetObject(engine::SceneObject* target, bool helpful) {
    if (!target) return false;
    // A helpful ability accepts any existing object, including a dead character or one without a
    // Character; a harmful one needs a character that is neither dead nor about to die.
    if (helpful) return true;
    auto* character = target->getComponent<Character>();
    return character && !character->PlanToDeath() && !character->IsDead;
}
}  // namespace

bool BaseAbilityController::ValidTarget() const {
    // Input kinds other than Target need no object, so they pass here with an empty list.
    if (requireTarget != RequireInput::Target) return true;
    return ValidTargetObject(Target(), IsHelpFul);
}

bool BaseAbilityController::ValidCacheTarget() const {
    if (requireTarget != RequireInput::Target) return true;
    return ValidTargetObject(CacheTarget(), IsHelpFul);
}

// Range is left out: a target too far away still starts Preparing and is tested when that ends.
bool BaseAbilityController::ValidToPlaying() const { return CurrentState() == StateAbility::Ready && ValidTarget(); }

bool BaseAbilityController::ValidRange() const {
    if (!checkRangeAbility) return true;
    engine::Transform* own = transform();
    // Without a controller there is no position to measure from, so a requested range check fails.
    if (!own) return false;
    const engine::Vector3 here = own->position();
    const double range = RangeAbility();
    // One target in range is enough, and it need not be the one Target() returns. With a range of
    // 5, an offset of (3, 4) passes, since 5 <= 5.
    for (const auto& target : targets)
        if (engine::SceneObject* object = target.get())
            if (Distance2D(here, object->transform().position()) <= range) return true;
    if (Character* selected = selectedTarget.get()) return ValidRangeWith(&selected->sceneObject());
    return false;
}

bool BaseAbilityController::ValidRangeWith(engine::SceneObject* target) const {
    if (!checkRangeAbility) return true;
    engine::Transform* own = transform();
    if (!own || !target) return false;
    return Distance2D(own->position(), target->transform().position()) <= RangeAbility();
}

// ---- Rotation ----

IRotateToTarget* BaseAbilityController::RotateToTarget() {
    // Searches the controller, while IsForceRotateToTarget searches the root; they share one
    // cache, so the component found first serves both.
    if (IRotateToTarget* cached = _rotateToTarget.get()) return cached;
    if (AbilityController* owner = controller()) _rotateToTarget = owner->getComponent<IRotateToTarget>();
    return _rotateToTarget.get();
}

bool BaseAbilityController::IsForceRotateToTarget() {
    if (_rotateToTarget) return true;
    if (::CombatRoot* root = CombatRoot()) _rotateToTarget = root->getComponent<IRotateToTarget>();
    return static_cast<bool>(_rotateToTarget);
}

void BaseAbilityController::ForceRotateToTarget() {
    // Performs no lookup of its own: with an empty cache nothing turns.
    if (IRotateToTarget* rotate = _rotateToTarget.get()) rotate->ForceRotateToTarget();
}

// ---- Impacts and players ----

void BaseAbilityController::SetEffectImpact(const std::vector<std::shared_ptr<EffectImpact>>& effects) {
    // An empty list means no change: the root keeps the impacts it has instead of losing them.
    if (effects.empty()) return;
    ::CombatRoot* root = CombatRoot();
    if (!root) return;
    // The list is replaced, not extended, so applying the set-up again leaves no impacts from
    // before.
    root->effectImpacts.clear();
    AddEffectImpact(effects);
}

void BaseAbilityController::AddEffectImpact(const std::vector<std::shared_ptr<EffectImpact>>& effects) {
    ::CombatRoot* root = CombatRoot();
    if (!root) return;
    for (const auto& effect : effects) {
        if (!effect) continue;
        // Compared by address, so two separate impacts with equal contents are both kept, while
        // the same shared one is added once.
        const bool present = std::any_of(root->effectImpacts.begin(), root->effectImpacts.end(),
                                         [&](const auto& held) { return held.get() == effect.get(); });
        if (!present) root->effectImpacts.push_back(effect);
    }
}

engine::Ref<RPG_Player> BaseAbilityController::GenerateAnimation(StateAnimationConfig* config,
                                                                 engine::Ref<RPG_Player> player) {
    if (!config || config->actions.empty()) return player;
    // A rebuilt ability keeps the player it made before instead of leaving it behind.
    engine::FeedbackPlayer* built =
        RPG::Scripts::Core::RPGUltis::GenerateRPGPlayer(player.get(), CombatRoot(), config->actions);
    // The cast gives null when the result is not an RPG_Player, and the state then runs without a
    // player.
    return engine::Ref<RPG_Player>(dynamic_cast<RPG_Player*>(built));
}

// ---- Values ----

float BaseAbilityController::ProcessCoolDown() const {
    const float duration = static_cast<float>(durationAbility.GetValue());
    const float cooldown = static_cast<float>(coolDownTime.GetValue());
    float fill = 0;
    if (duration <= 0) {
        // Without a playing time the cooldown alone fills the bar: a counter of 2.5 out of 5 gives
        // 0.5.
        if (cooldown > 0) fill = currentCooldownTime / cooldown;
    } else if (duration + cooldown > 0) {
        // Playing and cooldown share one bar: with duration 3 and cooldown 5, 1.5 seconds of
        // playing and a counter of 0 give 1.5 / 8 = 0.1875.
        fill = (currentDurationPlaying + currentCooldownTime) / (duration + cooldown);
    }
    // A counter can pass its limit by part of a step, so the result is held within 0 to 1.
    return std::clamp(fill, 0.0f, 1.0f);
}

double BaseAbilityController::ManaCost() const { return costValue.GetValue(); }

double BaseAbilityController::RangeAbility() const { return rangeAbility.GetValue(); }

float BaseAbilityController::GetDuration() const {
    ::CombatRoot* root = CombatRoot();
    ::CombatRoot* original = root ? root->OriginalCombatRoot() : nullptr;
    // Evaluated on a copy against the stats of the original root, so durationAbility keeps the
    // binding made in Initialization. Without a root the stats passed are null.
    RPGValue value = durationAbility;
    return static_cast<float>(value.GetValue(original ? original->StatHolder() : nullptr));
}

// The blackboard handle is what a clone takes over; its settings are filled by
// Initialization(config), and targets, timers and holds begin at their defaults.
void BaseAbilityController::CopyInto(BaseAbilityController& clone) const { clone._blackBoard = _blackBoard; }

void BaseAbilityController::describe(engine::FieldList<BaseAbilityController>& f) {
    f.base<IAbilityController>();
    f.base<IReceiveTarget>();
}

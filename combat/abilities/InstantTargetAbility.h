#pragma once
// An ability kind that strikes its targets directly: for each target a hit node is placed at
// the target and, `delayImpact` seconds later, casts the ability's impacts there if the target
// is still present and in range. The strike on target i waits i × delayBetweenTarget first.
//
// When Playing begins: a positive delay (or an inactive ability object) starts a countdown of
// that delay and the strikes follow when it runs out; otherwise every target is struck once
// at once. With impactOvertime every target is struck again each intervalImpact seconds while
// playing; a frame longer than the interval strikes once and keeps the rhythm (the countdown
// is moved on by whole intervals), so a slow frame never ends the repeats. An interval of 0 or
// less strikes no repeats.
// Hit nodes are reused (the first inactive one), switched off when Playing begins and ends,
// and destroyed with the ability.

#include <memory>
#include <vector>

#include "combat/abilities/BaseAbilityController.h"
#include "combat/nodes/GameActionList.h"
#include "data/stats/RPGValue.h"
#include "engine/time/Routine.h"

class CombatNode;

class InstantTargetAbility : public BaseAbilityControllerOf<InstantTargetAbility> {
public:
    RPGValue delayImpact{0};
    float delayBetweenTarget = 0;
    bool impactOvertime = false;
    GameActionList actionOnImpact;
    GameActionList actionOnPlaying;
    float intervalImpact = 0.1f;
    float currentTimeImpact = 0;
    std::vector<engine::Ref<CombatNode>> _nodes;
    engine::Ref<engine::FeedbackPlayer> playerOnImpact;
    engine::Ref<engine::FeedbackPlayer> playerOnPlaying;
    // Nothing reads it.
    std::vector<engine::Ref<CombatNode>> cacheNode;
    engine::RoutineHandle routineImpact;

    std::shared_ptr<IAbilityController> Clone() const override;
    void Initialization(ActiveAbilitySetup* config) override;
    using BaseAbilityController::Initialization;
    using BaseAbilityController::BlackBoard;
    // Also hands the blackboard to every action of both lists.
    void BlackBoard(IBlackBoard* value) override;
    // Also stops every strike still waiting.
    void AbilityDestroy() override;
    void OnDestroy() override;
    void AbilityStartPlayingState() override;
    void AbilityPlayingState() override;
    void AbilityStopPlayingState() override;

    // Starts the strike on the target at that index.
    void ExecuteAbilityIndexTarget(int index);

    static void describe(engine::FieldList<InstantTargetAbility>& f);

private:
    engine::Routine Strike(int index);
    void StrikeAll();
    void PutNodesAway();
    float DelayImpact() const;
    CombatNode& FreeNode();
};

/*
 * Hits a list of targets by placing combat nodes on them. Starting to play either strikes at once
 * or arms currentTimeImpact, which the playing step counts down before it calls StrikeAll. That
 * starts one Strike routine per target on the owning controller; the routine waits its turn,
 * places a node, waits the impact delay, checks the target again and triggers the impact. All
 * strikes share the two feedback players, so each sets their bindings just before playing.
 */
#include "combat/abilities/InstantTargetAbility.h"

#include "combat/abilities/AbilityController.h"
#include "combat/abilities/ActiveAbilitySetup.h"
#include "combat/abilities/ImpactAndCollisionSetup.h"
#include "combat/actions/GameAction.h"
#include "combat/fighter/Character.h"
#include "combat/nodes/CombatNode.h"
#include "combat/nodes/CombatRoot.h"
#include "combat/nodes/IActionPlayerBindings.h"
#include "combat/nodes/RPGUltis.h"
#include "data/stats/StatHolder.h"
#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

using RPG::Scripts::Core::RPGUltis;

namespace {
Character* FighterOf(engine::SceneObject* object) { return object ? object->getComponent<Character>() : nullptr; }
}  // namespace

std::shared_ptr<IAbilityController> InstantTargetAbility::Clone() const {
    auto clone = std::make_shared<InstantTargetAbility>();
    CopyInto(*clone);
    clone->impactOvertime = impactOvertime;
    clone->intervalImpact = intervalImpact;
    clone->actionOnImpact = actionOnImpact;
    clone->actionOnPlaying = actionOnPlaying;
    clone->delayBetweenTarget = delayBetweenTarget;
    clone->delayImpact = delayImpact;
    // Comes after the two action lists, because the override walks the clone's own lists, which
    // are empty until then.
    clone->BlackBoard(BlackBoard());
    return clone;
}

void InstantTargetAbility::Initialization(ActiveAbilitySetup* config) {
    BaseAbilityController::Initialization(config);
    ::CombatRoot* root = CombatRoot();
    if (!actionOnImpact.empty()) playerOnImpact = RPGUltis::GenerateRPGPlayer(playerOnImpact.get(), root, actionOnImpact);
    if (!actionOnPlaying.empty())
        playerOnPlaying = RPGUltis::GenerateRPGPlayer(playerOnPlaying.get(), root, actionOnPlaying);
}

void InstantTargetAbility::BlackBoard(IBlackBoard* value) {
    BaseAbilityController::BlackBoard(value);
    if (!value) return;
    for (const auto& action : actionOnImpact)
        if (action) action->BlackBoard(value);
    for (const auto& action : actionOnPlaying)
        if (action) action->BlackBoard(value);
}

void InstantTargetAbility::AbilityDestroy() {
    BaseAbilityController::AbilityDestroy();
    // Stops all routines of the controller, since routineImpact remembers just the strike started
    // last.
    if (AbilityController* owner = controller()) owner->stopAllRoutines();
}

void InstantTargetAbility::OnDestroy() {
    // Nodes out in the world would outlive the ability.
    for (const auto& ref : _nodes)
        if (CombatNode* node = ref.get()) engine::Object::destroy(&node->sceneObject());
    _nodes.clear();
}

float InstantTargetAbility::DelayImpact() const {
    ::CombatRoot* root = CombatRoot();
    ::CombatRoot* original = root ? root->OriginalCombatRoot() : nullptr;
    // Evaluated on a copy, as the method is const. The stats come from the original root; with
    // either root missing the value is evaluated without stats.
    RPGValue delay = delayImpact;
    return static_cast<float>(delay.GetValue(original ? original->StatHolder() : nullptr));
}

// Inactive is what FreeNode looks for, so this is how nodes become reusable. Moving them under the
// ability's object undoes the detaching done in Strike.
void InstantTargetAbility::PutNodesAway() {
    AbilityController* owner = controller();
    for (const auto& ref : _nodes)
        if (CombatNode* node = ref.get()) {
            node->sceneObject().setActive(false);
            if (owner) node->transform().setParent(&owner->transform());
        }
}

void InstantTargetAbility::AbilityStartPlayingState() {
    PutNodesAway();
    BaseAbilityController::AbilityStartPlayingState();
    const float d = DelayImpact();
    AbilityController* owner = controller();
    if (d > 0 || !owner || !owner->sceneObject().activeInHierarchy()) {
        // A delay of 0.5 s arms the countdown at 0.5; Strike waits the delay again after placing
        // its node, so with no spacing between targets the impact lands about 1 s after the start.
        currentTimeImpact = d;
        return;
    }
    StrikeAll();
    // Zero means idle: AbilityPlayingState returns at once, so a single strike is not repeated.
    currentTimeImpact = impactOvertime ? intervalImpact : 0;
}

void InstantTargetAbility::AbilityPlayingState() {
    BaseAbilityController::AbilityPlayingState();
    if (currentTimeImpact <= 0) return;
    currentTimeImpact -= engine::Time::deltaTime();
    if (currentTimeImpact > 0) return;
    // With 0.02 left, a 0.35 s frame and an interval of 0.1, the countdown falls to -0.33 and four
    // additions bring it to 0.07, with one StrikeAll for the frame. Without the interval test,
    // zero would loop forever.
    if (impactOvertime && intervalImpact > 0)
        while (currentTimeImpact <= 0) currentTimeImpact += intervalImpact;
    StrikeAll();
}

void InstantTargetAbility::AbilityStopPlayingState() {
    BaseAbilityController::AbilityStopPlayingState();
    PutNodesAway();
}

void InstantTargetAbility::StrikeAll() {
    // Counts down without wrapping below zero: three targets give 2, 1, 0, and an empty list
    // starts nothing, not even a strike on the selected target.
    for (size_t i = targets.size(); i-- > 0;) ExecuteAbilityIndexTarget(static_cast<int>(i));
}

void InstantTargetAbility::ExecuteAbilityIndexTarget(int index) {
    if (AbilityController* owner = controller()) routineImpact = owner->startRoutine(Strike(index));
}

CombatNode& InstantTargetAbility::FreeNode() {
    for (const auto& ref : _nodes)
        if (CombatNode* node = ref.get(); node && !node->sceneObject().activeSelf()) return *node;
    // This class switches nodes off only in PutNodesAway, so repeats within one playing period can
    // keep adding nodes.
    auto& node = engine::SceneObject::create("Node").addComponent<CombatNode>();
    _nodes.emplace_back(&node);
    return node;
}

engine::Routine InstantTargetAbility::Strike(int index) {
    // Held as a Ref because the controller can be destroyed during a wait; it is tested first
    // after each wait, before members are read.
    engine::Ref<AbilityController> owner = controller();
    co_await engine::WaitForSeconds{delayBetweenTarget * static_cast<float>(index)};
    if (!owner) co_return;
    // The list may have changed during the wait, hence the bounds test; a missing or empty entry
    // falls back to the selected target.
    engine::Ref<engine::SceneObject> target =
        static_cast<size_t>(index) < targets.size() ? targets[static_cast<size_t>(index)] : nullptr;
    if (!target)
        if (Character* selected = SelectedTarget()) target = &selected->sceneObject();
    if (!target || !ValidRangeWith(target.get())) co_return;

    ::CombatRoot* root = CombatRoot();
    CombatNode& node = FreeNode();
    // Becomes empty if the node is destroyed during the next wait, so the code after that wait
    // uses hit and not node.
    engine::Ref<CombatNode> hit = &node;
    node.transform().setParent(nullptr);
    node.sceneObject().setActive(true);
    node.transform().position(target->transform().position());
    if (impactInfo) node.impactConfigure = impactInfo->impactConfigure;
    node.Init(root, root);
    if (engine::FeedbackPlayer* player = playerOnPlaying.get()) {
        if (auto* bindings = dynamic_cast<IActionPlayerBindings*>(player)) bindings->Target(FighterOf(target.get()));
        player->playFeedbacks(node.transform().position(), 1);
    }

    co_await engine::WaitForSeconds{DelayImpact()};
    // Since the node was placed, the target may have left the range or an object may be gone.
    if (!owner || !target || !hit || !ValidRangeWith(target.get())) co_return;
    Character* struck = FighterOf(target.get());
    if (engine::FeedbackPlayer* player = playerOnImpact.get()) {
        if (auto* bindings = dynamic_cast<IActionPlayerBindings*>(player)) {
            bindings->Target(struck);
            bindings->CombatNode(hit.get());
        }
        player->transform().position(hit->transform().position());
        player->playFeedbacks(hit->transform().position(), 1);
    }
    hit->OnImpactCharacter(struck, &hit->sceneObject());
}

// A new setting belongs here and in Clone; a new action list also needs its own blackboard loop
// and player.
void InstantTargetAbility::describe(engine::FieldList<InstantTargetAbility>& f) {
    f.base<BaseAbilityController>();
    f.field("delayImpact", &InstantTargetAbility::delayImpact);
    f.field("delayBetweenTarget", &InstantTargetAbility::delayBetweenTarget);
    f.field("impactOvertime", &InstantTargetAbility::impactOvertime);
    f.field("actionOnImpact", &InstantTargetAbility::actionOnImpact);
    f.field("actionOnPlaying", &InstantTargetAbility::actionOnPlaying);
    f.field("intervalImpact", &InstantTargetAbility::intervalImpact);
}

ENGINE_KIND(InstantTargetAbility);

/*
 * Gives a step its context through the player it is bound to, so Initialization has to run before
 * the context is useful. Node and target are asked from the player on every call, while the
 * blackboard, once found, stays with the step. Missing links give null.
 */
#include "combat/actions/GameAction.h"

#include "combat/abilities/AbilityController.h"
#include "combat/actions/RPG_Player.h"
#include "combat/fighter/Character.h"
#include "combat/nodes/CombatRoot.h"
#include "engine/data/Fields.h"
#include "engine/scene/SceneObject.h"

namespace {
// The blackboard of the ability kind whose controller sits on the node's root.
IBlackBoard* KindBlackBoard(CombatNode* node) {
    if (!node) return nullptr;
    CombatRoot* root = node->CombatRoot();
    if (!root) return nullptr;
    auto* controller = root->getComponent<AbilityController>();
    // The controller can exist before it has a kind, so both are checked.
    if (!controller || !controller->abilityControler) return nullptr;
    return controller->abilityControler->BlackBoard();
}
}  // namespace

void GameAction::Initialization(engine::FeedbackPlayer& owner, int /*index*/) {
    _owner = &owner;
    if (auto* player = dynamic_cast<RPG_Player*>(&owner)) ownerCharacter = player->OwnerCharacter();
}

Character* GameAction::OwnerCharacter() {
    engine::FeedbackPlayer* owner = Owner();
    // For an RPG_Player its answer is final, even when null; the cached fighter serves only other
    // players.
    if (auto* player = dynamic_cast<RPG_Player*>(owner)) return player->OwnerCharacter();
    if (Character* cached = ownerCharacter.get()) return cached;
    if (!owner) return nullptr;
    ownerCharacter = owner->sceneObject().getComponentInParent<Character>(true);
    return ownerCharacter.get();
}

CombatNode* GameAction::CombatNode() const {
    auto* player = dynamic_cast<RPG_Player*>(Owner());
    return player ? player->CombatNode() : nullptr;
}

Character* GameAction::Target() const {
    auto* player = dynamic_cast<RPG_Player*>(Owner());
    return player ? player->Target() : nullptr;
}

IBlackBoard* GameAction::BlackBoard() {
    // A stored blackboard wins even after the step is bound to another player. A failed lookup
    // stores null and is tried again on the next read.
    if (IBlackBoard* stored = _blackBoard.get()) return stored;
    _blackBoard = KindBlackBoard(CombatNode());
    return _blackBoard.get();
}

void GameAction::describe(engine::FieldList<GameAction>& f) {
    f.field("Active", &GameAction::Active);
    f.field("Timing", &GameAction::Timing);
}

ENGINE_KIND_NAMED(GameAction, "GameAction");

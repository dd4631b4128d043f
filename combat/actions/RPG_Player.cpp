/*
 * Binds a feedback player to its fighter, node and target, and fills a new player with its own
 * copies of shared action prototypes. Build only installs the steps; Init stores the bindings
 * before it initialises them, so the steps start with their context in place.
 */
#include "combat/actions/RPG_Player.h"

#include "combat/actions/GameActionBridge.h"
#include "combat/fighter/Character.h"
#include "combat/nodes/CombatRoot.h"
#include "combat/nodes/CombatNode.h"
#include "combat/nodes/RPGUltis.h"
#include "engine/data/Fields.h"
#include "engine/scene/SceneObject.h"

void RPG_Player::OwnerCharacter(Character* value) { _ownerCharacter = value; }
void RPG_Player::CombatNode(::CombatNode* value) { _combatNode = value; }
void RPG_Player::Target(Character* value) { _target = value; }

void RPG_Player::Init(Character* owner, ::CombatNode* node, Character* target) {
    // A null argument means keep, so Init cannot clear a binding; the setters above store what
    // they are given, null included.
    if (owner) _ownerCharacter = owner;
    if (node) _combatNode = node;
    if (target) _target = target;
    initialization();
}

RPG_Player& RPG_Player::Build(engine::SceneObject& host, const std::vector<std::shared_ptr<GameAction>>& actions) {
    auto& player = host.addComponent<RPG_Player>();
    std::vector<std::unique_ptr<engine::FeedbackStep>> steps;
    steps.reserve(actions.size());
    // Cloning keeps one player's steps apart from the shared prototypes. Dropped nulls shift the
    // later steps: {A, null, B} gives two steps, with B at index 1.
    for (const auto& prototype : actions)
        if (prototype) steps.push_back(std::make_unique<GameActionBridge>(prototype->Clone()));
    player.setFeedbacks(std::move(steps));
    return player;
}

void RPG_Player::describe(engine::FieldList<RPG_Player>& f) { f.base<engine::FeedbackPlayer>(); }

ENGINE_KIND_NAMED(RPG_Player, "RPG_Player");


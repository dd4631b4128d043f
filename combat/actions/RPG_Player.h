#pragma once
// A feedback player with the three combat bindings every action step reads its context from:
// the fighter it acts for, the node that plays it and the target. Re-binding before a replay
// re-targets every step without re-initialising them.
//
// The combat toolbox builds its action players through this layer: a player here holds one
// GameActionBridge per cloned prototype, in the prototypes' order.

#include "combat/nodes/IActionPlayerBindings.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/scene/Object.h"

#include <memory>
#include <vector>

namespace engine {
template <class T>
class FieldList;
}

class Character;
class CombatNode;
class GameAction;

class RPG_Player : public engine::FeedbackPlayer, public IActionPlayerBindings {
public:
    engine::Ref<Character> _ownerCharacter;
    engine::Ref<::CombatNode> _combatNode;
    engine::Ref<Character> _target;

    Character* OwnerCharacter() const { return _ownerCharacter.get(); }
    void OwnerCharacter(Character* value) override;
    ::CombatNode* CombatNode() const { return _combatNode.get(); }
    void CombatNode(::CombatNode* value) override;
    Character* Target() const { return _target.get(); }
    void Target(Character* value) override;

    // Stores each binding that is given (null leaves the current one), then initialises the
    // steps (not while playing).
    void Init(Character* owner, ::CombatNode* node, Character* target);

    // A new player on the object whose steps are clones of the prototypes (null entries are
    // skipped); not initialised.
    static RPG_Player& Build(engine::SceneObject& host, const std::vector<std::shared_ptr<GameAction>>& actions);

    static void describe(engine::FieldList<RPG_Player>& f);
};

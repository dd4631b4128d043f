#pragma once
// An action player is a feedback player whose steps act for a fighter, a node and a target.
// Players that carry such bindings implement this; a plain feedback player has none and is
// only played.
class Character;
class CombatNode;

class IActionPlayerBindings {
public:
    virtual ~IActionPlayerBindings() = default;
    virtual void OwnerCharacter(Character* owner) = 0;
    virtual void CombatNode(::CombatNode* node) = 0;
    virtual void Target(Character* target) = 0;
};

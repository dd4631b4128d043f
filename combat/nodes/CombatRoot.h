#pragma once
// The top of a combat tree: knows the owner fighter and carries the tree's stat container.
// A root made with an owner is its own parent, root and original root; a root hung under a
// node of another tree takes that node's original root and owner.
#include "combat/nodes/CombatNode.h"
#include "engine/core/Signal.h"

class StatHolder;
class ChangeHealthEvent;

class CombatRoot : public CombatNode {
public:
    engine::Ref<::StatHolder> _statHHolder;
    engine::Ref<Character> _characterOwner;
    // Nodes placed under this root so far.
    int RootChild = 0;
    // Called once for each health change this root's tree causes.
    engine::Signal<const ChangeHealthEvent&> CauseDamageEvent;

    Character* Owner() const override { return _characterOwner.get(); }
    // Makes this root the top of a tree owned by the fighter.
    void Initialization(Character* owner);
    // Hangs this root under a node of another tree.
    void Initialization(CombatNode* parentNode);
    // The stat holder on the root's own object (added when missing, cached); the owner's only
    // when the root's object is gone.
    ::StatHolder* StatHolder();
    // The root hangs under another tree.
    bool IsNode() const;
};

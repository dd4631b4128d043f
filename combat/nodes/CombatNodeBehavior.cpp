/*
 * Ties a component to its combat node at creation and reads root and owner through that node on
 * each call, so both follow a later change of the node's root.
 */
#include "combat/nodes/CombatNodeBehavior.h"

#include "combat/nodes/CombatNode.h"
#include "combat/nodes/CombatRoot.h"

::CombatNode* CombatNodeBehavior::CombatNode() {
    if (auto* node = _combatNode.get()) return node;
    return getComponent<::CombatNode>();
}

::CombatRoot* CombatNodeBehavior::CombatRoot() {
    ::CombatNode* node = CombatNode();
    return node ? node->CombatRoot() : nullptr;
}

Character* CombatNodeBehavior::Owner() {
    ::CombatNode* node = CombatNode();
    return node ? node->Owner() : nullptr;
}

void CombatNodeBehavior::onCreate() {
    ::CombatNode* node = getComponentInParent<::CombatNode>(true);
    // Without a node nothing is cached or registered.
    if (!node) return;
    // A behaviour on a child object works for the node above it.
    _combatNode = node;
    node->AddNewBehavior(this);
}

/*
 * Places a root either at the top of its own tree or under a node of another tree, and serves the
 * tree's stat holder.
 */
#include "combat/nodes/CombatRoot.h"

#include "combat/fighter/Character.h"
#include "data/stats/StatHolder.h"

static std::vector<CombatNode*> NodesUnder(engine::SceneObject& object) {
    return object.getComponentsInChildren<CombatNode>(false);
}

void CombatRoot::Initialization(Character* owner) {
    _characterOwner = owner;
    for (CombatNode* node : NodesUnder(sceneObject())) {
        node->CombatRoot(this);
        node->ParentNode(this);
        node->OriginalCombatRoot(this);
    }
    CombatNode::CombatRoot(this);
    ParentNode(this);
    OriginalCombatRoot(this);
}

void CombatRoot::Initialization(CombatNode* parentNode) {
    for (CombatNode* node : NodesUnder(sceneObject())) {
        node->CombatRoot(this);
        node->ParentNode(this);
    }
    CombatNode::CombatRoot(this);
    // Must follow the loop: where the search also returns this root, the loop makes it its own
    // parent, and IsNode would then answer false.
    ParentNode(parentNode);
    OriginalCombatRoot(parentNode ? parentNode->OriginalCombatRoot() : nullptr);
    _characterOwner = parentNode ? parentNode->Owner() : nullptr;
}

::StatHolder* CombatRoot::StatHolder() {
    if (auto* cached = _statHHolder.get()) return cached;
    // Nothing is added to an object about to be destroyed; the owner's holder answers instead, or
    // null without an owner.
    if (!destroyRequested()) {
        _statHHolder = &sceneObject().getOrAddComponent<::StatHolder>();
        return _statHHolder.get();
    }
    Character* owner = Owner();
    return owner ? owner->StatHolder() : nullptr;
}

bool CombatRoot::IsNode() const { return ParentNode() != this; }

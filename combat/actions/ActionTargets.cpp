/*
 * Resolves the animator afresh on each call and returns null as soon as a link in the chain is
 * missing, so callers need to check only the result. The weapon and graphic lookups start from the
 * node's original root, the owner lookup from the step's fighter.
 */
#include "combat/actions/ActionTargets.h"

#include "combat/abilities/AbilityController.h"
#include "combat/actions/GameAction.h"
#include "combat/fighter/Character.h"
#include "combat/nodes/CombatNode.h"
#include "combat/nodes/CombatRoot.h"
#include "combat/nodes/NodeObject.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

engine::Animator* ActionTargets::WeaponAnimator(CombatNode* node) {
    CombatRoot* root = node ? node->OriginalCombatRoot() : nullptr;
    // The walk includes the root itself and ends at the nearest NodeObject, even if that one
    // yields no animator.
    for (engine::Transform* t = root ? &root->transform() : nullptr; t; t = t->parent())
        if (t->sceneObject().getComponent<NodeObject>()) {
            // Searching from the parent also covers the siblings of the attachment point and what
            // hangs below them.
            engine::Transform* holder = t->parent();
            return holder ? holder->sceneObject().getComponentInChildren<engine::Animator>() : nullptr;
        }
    return nullptr;
}

engine::Animator* ActionTargets::GraphicAnimator(CombatNode* node) {
    CombatRoot* root = node ? node->OriginalCombatRoot() : nullptr;
    AbilityController* ability = root ? root->sceneObject().getComponent<AbilityController>() : nullptr;
    engine::SceneObject* graphic = ability ? ability->Graphic.get() : nullptr;
    return graphic ? graphic->getComponentInChildren<engine::Animator>() : nullptr;
}

IAnimator* ActionTargets::OwnerAnimator(GameAction& step) {
    Character* owner = step.OwnerCharacter();
    return owner ? owner->animatorModel() : nullptr;
}

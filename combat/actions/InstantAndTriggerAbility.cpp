/*
 * On play, one call builds an ability from the shared record through RPGUltis, then either
 * triggers it where it is or moves its references, hangs it under the transform that Parent()
 * picks, shifts it and triggers it. Triggering comes last on both paths, so the ability starts
 * from its final place. The depth guard spans the whole call, because triggering can run steps
 * that come back here before the first call has returned.
 */
#include "combat/actions/InstantAndTriggerAbility.h"

#include "combat/abilities/AbilityController.h"
#include "combat/abilities/AbilityItem.h"
#include "combat/abilities/ActiveAbilitySetup.h"
#include "combat/abilities/CharacterAbilityController.h"
#include "combat/abilities/EffectImpact.h"
#include "combat/actions/AbilitySearch.h"
#include "combat/actions/PooledObjectBehavior.h"
#include "combat/fighter/Character.h"
#include "combat/nodes/CombatNode.h"
#include "combat/nodes/RPGUltis.h"
#include "engine/core/Log.h"
#include "engine/data/Kinds.h"
#include "engine/scene/Transform.h"

using RPG::Scripts::Core::RPGUltis;

// The chain is one, whichever kinds make it.
static_assert(InstantAndTriggerAbility::MaxDepth == RPGUltis::MaxGenerationDepth);

void InstantAndTriggerAbility::CustomPlayFeedback(const engine::Vector3& position, float) {
    ::CombatNode* node = CombatNode();
    if (!node || !instantData) return;
    // Tested before the scope opens, so a refused call adds nothing to the depth.
    if (RPGUltis::GenerationTooDeep()) {
        AbilityItem* item = instantData->ability.get();
        engine::Log::error("InstantAndTriggerAbility: abilities \"" + (item ? item->ID : std::string()) +
                           "\" create each other deeper than " + std::to_string(MaxDepth) + "; the chain stops here");
        return;
    }
    // Lives until the function returns and so covers the Trigger calls too; closed right after
    // GenerateAbility, it would miss abilities created by the triggered one.
    RPGUltis::GenerationScope scope;
    AbilityController* ability = RPGUltis::GenerateAbility(node, *instantData);
    if (!ability) return;

    auto* pooled = ability->getComponent<PooledObjectBehavior>();
    if (!pooled) {
        if (!warnedOwnerSpace_) {
            warnedOwnerSpace_ = true;
            engine::Log::warning("InstantAndTriggerAbility: \"" + ability->Key +
                                 "\" belongs to its owner's abilities; it is triggered where it is");
        }
        AbilitySearch::Trigger(*ability, triggerMode, position, node);
        return;
    }

    // PooledObjectBehavior tests its count in onLateUpdate and not on removal, so the count may
    // touch zero between here and AddSymbiotic without ending the object.
    if (!instantData->worldSpace) node->RemoveSymbiotic(pooled);
    engine::Transform* parent = Parent();
    if (parent)
        if (auto* container = parent->sceneObject().getComponent<ISymbioticContainer>()) container->AddSymbiotic(pooled);

    engine::Transform& placed = ability->transform();
    placed.setParent(parent, true);
    // Added after reparenting, so the shift follows the parent's axes and scale; with no parent it
    // runs along the world axes.
    if (AbilityItem* item = instantData->ability.get(); item && item->abilityType)
        placed.localPosition(placed.localPosition() + item->abilityType->offsetPosition);

    AbilitySearch::Trigger(*ability, triggerMode, position, node);
}

// Null stands for WORLD and also for a missing node, player or target: the caller then skips the
// container lookup and leaves the object at the scene root.
engine::Transform* InstantAndTriggerAbility::Parent() const {
    switch (parentSpace) {
        case CombatSpace::WORLD: return nullptr;
        case CombatSpace::LOCAL: {
            ::CombatNode* node = CombatNode();
            return node ? &node->transform() : nullptr;
        }
        case CombatSpace::OWNER: {
            engine::FeedbackPlayer* player = Owner();
            return player ? &player->transform() : nullptr;
        }
        case CombatSpace::TARGET: {
            Character* target = Target();
            return target ? &target->transform() : nullptr;
        }
    }
    return nullptr;
}

void InstantAndTriggerAbility::DeepCopy(InstantAndTriggerAbility& instance) {
    instance.instantData = instantData;
    instance.parentSpace = parentSpace;
    instance.triggerMode = triggerMode;
}

void InstantAndTriggerAbility::describe(engine::FieldList<InstantAndTriggerAbility>& f) {
    f.base<GameAction>();
    f.field("instantData", &InstantAndTriggerAbility::instantData);
    f.field("parentSpace", &InstantAndTriggerAbility::parentSpace);
    f.field("triggerMode", &InstantAndTriggerAbility::triggerMode);
}

ENGINE_KIND(InstantAndTriggerAbility);

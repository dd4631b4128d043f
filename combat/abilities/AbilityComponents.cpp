/*
 * Gives an ability under construction its extra parts: either a component attached to the same
 * object, or a second ability generated through the ability's root.
 * AbilityController::Initialization calls SetUp while the object is inactive. The parts belong to
 * the shared set-up, so one instance serves many abilities, and whatever it must remember for one
 * of them is keyed by that ability's controller.
 */
#include "combat/abilities/AbilityComponents.h"

#include "combat/abilities/AbilityController.h"
#include "combat/abilities/AbilityItem.h"
#include "combat/abilities/ActiveAbilitySetup.h"
#include "combat/abilities/CharacterAbilityController.h"
#include "combat/abilities/EffectImpact.h"
#include "combat/abilities/RotateToTarget.h"
#include "combat/abilities/RotateToTargetPoint.h"
#include "combat/actions/PooledObjectBehavior.h"
#include "combat/nodes/CombatRoot.h"
#include "combat/nodes/RPGUltis.h"
#include "combat/projectiles/AIFindTargetInRange.h"
#include "engine/core/Log.h"
#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

// The chain is one, whichever kinds make it.
static_assert(ABC_InstantAbility::MaxDepth == RPG::Scripts::Core::RPGUltis::MaxGenerationDepth);

void ABC_InstantAbility::SetUp(AbilityController* ability) {
    if (!ability || !abilityItem) return;
    ::CombatRoot* root = ability->CombatRoot();
    if (!root) return;
    // This test comes before the removal below, so a refused set-up leaves the earlier sub-ability
    // in place.
    if (RPG::Scripts::Core::RPGUltis::GenerationTooDeep()) {
        AbilityItem* item = abilityItem->ability.get();
        engine::Log::error("ABC_InstantAbility: sub-abilities of \"" + (item ? item->ID : std::string()) +
                           "\" nest deeper than " + std::to_string(MaxDepth) + "; the chain stops here");
        return;
    }

    const engine::Ref<AbilityController> key(ability);
    if (auto it = made_.find(key); it != made_.end()) {
        // An earlier sub-ability that no longer hangs under this ability is only forgotten, not
        // destroyed.
        if (AbilityController* earlier = it->second.get();
            earlier && earlier != ability && earlier->transform().isChildOf(ability->transform())) {
            earlier->sceneObject().setActive(false);
            engine::Object::destroy(&earlier->sceneObject());
        }
        made_.erase(it);
    }

    AbilityController* sub = nullptr;
    {
        // The braces end the scope as soon as generation returns, so only abilities built inside
        // that call count as nested. Siblings set up afterwards start from the same depth as this
        // one.
        RPG::Scripts::Core::RPGUltis::GenerationScope scope;
        sub = RPG::Scripts::Core::RPGUltis::GenerateAbility(root, *abilityItem);
    }
    if (!sub || sub == ability) return;
    if (sub->transform().isChildOf(ability->transform())) {
        // Entries whose ability or sub-ability is gone are swept out only when the map reaches the
        // threshold, which keeps the cost per set-up low. If 10 of 16 entries survive, the next
        // sweep waits for 2 * 10 + 16 = 36.
        if (made_.size() >= pruneAt_) {
            std::erase_if(made_, [](const auto& entry) { return !entry.first || !entry.second; });
            pruneAt_ = 2 * made_.size() + 16;
        }
        made_[key] = sub;
    }

    if (abilityItem->haveLifeTime) return;
    engine::Transform* parent = sub->transform().parent();
    ISymbiotic* symbiotic = sub->getComponent<ISymbiotic>();
    if (!parent || !symbiotic) return;
    if (auto* container = parent->sceneObject().getComponent<ISymbioticContainer>()) container->AddSymbiotic(symbiotic);
    else root->AddSymbiotic(symbiotic);
}

// The map and its threshold are run-time bookkeeping and stay out of the fields.
void ABC_InstantAbility::describe(engine::FieldList<ABC_InstantAbility>& f) {
    f.base<IAbilityComponent>();
    f.field("abilityItem", &ABC_InstantAbility::abilityItem);
}

void ABC_RotateToTarget::SetUp(AbilityController* ability) {
    if (!ability) return;
    ability->sceneObject().getOrAddComponent<RotateToTarget>().rotateData = rotateData;
}

void ABC_RotateToTarget::describe(engine::FieldList<ABC_RotateToTarget>& f) {
    f.base<IAbilityComponent>();
    f.field("rotateData", &ABC_RotateToTarget::rotateData);
}

void ABC_RotateToTargetPoint::SetUp(AbilityController* ability) {
    if (ability) ability->sceneObject().getOrAddComponent<RotateToTargetPoint>();
}

void ABC_AIFindTarget::SetUp(AbilityController* ability) {
    if (!ability) return;
    auto& finder = ability->sceneObject().getOrAddComponent<AIFindTargetInRange>();
    // The data must be in place before RefreshData, or a finder that is being set up again would
    // refresh from its earlier settings.
    finder.findTargetData = findTargetData;
    finder.RefreshData();
}

void ABC_AIFindTarget::describe(engine::FieldList<ABC_AIFindTarget>& f) {
    f.base<IAbilityComponent>();
    f.field("findTargetData", &ABC_AIFindTarget::findTargetData);
}

ENGINE_KIND(ABC_InstantAbility);
ENGINE_KIND(ABC_RotateToTarget);
ENGINE_KIND(ABC_RotateToTargetPoint);
ENGINE_KIND(ABC_AIFindTarget);

/*
 * Looks up the enemy and its ability module again each time it acts, so the step keeps no
 * reference and does nothing while either is absent.
 */
#include "combat/fighter/AITriggerSkill.h"

#include "combat/abilities/CharacterAbilityController.h"
#include "combat/fighter/AIOwner.h"
#include "combat/fighter/Character.h"
#include "engine/data/Kinds.h"

void AITriggerSkill::performAction() {
    Character* enemy = AIOwner::find<Character>(*this);
    if (CharacterAbilityController* skills = enemy ? enemy->AbilityController() : nullptr)
        skills->TriggerAbilityIndex(id);
}

void AITriggerSkill::describe(engine::FieldList<AITriggerSkill>& f) { f.field("id", &AITriggerSkill::id); }

ENGINE_KIND(AITriggerSkill);

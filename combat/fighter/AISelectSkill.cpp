/*
 * Chooses a skill when its brain state is entered and ties a speed boost to that choice until the
 * state is left. Entry reads the health ratio, filters the configured bands, draws one and stores
 * the ability and its range in public fields. The boosted movement is remembered in boosted_, so
 * exit undoes what entry did and does nothing when entry stopped early.
 */
#include "combat/fighter/AISelectSkill.h"

#include "combat/abilities/AbilityController.h"
#include "combat/abilities/CharacterAbilityController.h"
#include "combat/fighter/AIOwner.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterMovement.h"
#include "data/stats/AttributeInstance.h"
#include "data/stats/StatHolder.h"
#include "engine/core/Random.h"
#include "engine/data/Kinds.h"

namespace {
constexpr float SpeedBoost = 2.0f;
}

void AISelectSkill::onEnterState() {
    TriggerAbility = false;
    boosted_ = nullptr;
    StatHolder* stats = AIOwner::statHolder(*this);
    AttributeInstance* health = stats ? stats->GetAttribute("Health") : nullptr;
    if (!health) return;
    const double maximum = health->maxValue.GetValue(stats);
    // Written as a negation so that a NaN maximum is refused along with zero and negative ones.
    if (!(maximum > 0)) return;
    const double r = health->CurrentValue() / maximum;

    std::vector<const SelectSkillBindingHP*> candidates;
    // Health 60 of 120 gives r = 0.5, which matches both a band of 0 to 0.5 and one of 0.5 to 1.
    for (const SelectSkillBindingHP& binding : selectConfig)
        if (binding.healthFrom <= r && r <= binding.healthTo) candidates.push_back(&binding);
    if (candidates.empty()) return;
    // Relies on the integer range leaving out its upper end: two candidates give index 0 or 1.
    const SelectSkillBindingHP& chosen = *candidates[static_cast<size_t>(engine::Random::range(0, static_cast<int>(candidates.size())))];

    Character* enemy = AIOwner::find<Character>(*this);
    CharacterAbilityController* skills = enemy ? enemy->AbilityController() : nullptr;
    // The range and the speed boost below are applied even when no ability is found here.
    ability = skills ? skills->AbilityAt(chosen.indexAbility) : nullptr;
    rangeAbility = chosen.rangeAbility;
    if (CharacterMovement* movement = AIOwner::find<CharacterMovement>(*this)) {
        movement->AddMultipleSpeed(SpeedBoost);
        boosted_ = movement;
    }
}

void AISelectSkill::onExitState() {
    // Must be the same factor that entry added, hence the shared constant.
    if (CharacterMovement* movement = boosted_.get()) movement->RemoveMultipleSpeed(SpeedBoost);
    boosted_ = nullptr;
}

void AISelectSkill::describe(engine::FieldList<AISelectSkill>& f) {
    f.field("selectConfig", &AISelectSkill::selectConfig);
    f.field("ability", &AISelectSkill::ability);
    f.field("rangeAbility", &AISelectSkill::rangeAbility);
    f.field("TriggerAbility", &AISelectSkill::TriggerAbility);
}

ENGINE_KIND(AISelectSkill);

/*
 * Caches whether a module may act and refreshes that answer in each base operation that changes
 * one of its inputs. The switch, the setting's permission and the owner's held states all meet in
 * RecomputeAuthorized. An override that drops the base call leaves the cached answer stale.
 */
#include "combat/fighter/CharacterAbility.h"

#include <algorithm>

#include "combat/fighter/Character.h"
#include "engine/data/Kinds.h"

void CharacterAbilitySetting::describe(engine::FieldList<CharacterAbilitySetting>& f) {
    f.field("orderAbility", &CharacterAbilitySetting::orderAbility);
    f.field("AbilityPermitted", &CharacterAbilitySetting::AbilityPermitted);
    f.field("BlockConditionStates", &CharacterAbilitySetting::BlockConditionStates);
}

void CharacterAbility::SelectTarget(Character*) {}

void CharacterAbility::AbilityAuthorized(bool value) {
    // The setting is held by a shared pointer, so another module with the same record picks up
    // this permission only at its own next recompute.
    Setting().AbilityPermitted = value;
    RecomputeAuthorized();
}

void CharacterAbility::Flip(FacingCharacter) {}

void CharacterAbility::Initialization() { RecomputeAuthorized(); }

void CharacterAbility::EnableAbility() {
    _enableAbility = true;
    RecomputeAuthorized();
}

void CharacterAbility::DisableAbility() {
    _enableAbility = false;
    RecomputeAuthorized();
}

void CharacterAbility::OnEnableInput(bool) {}

void CharacterAbility::OnChangeState() { RecomputeAuthorized(); }

void CharacterAbility::enableAbility(bool value) {
    _enableAbility = value;
    RecomputeAuthorized();
}

CharacterAbilitySetting& CharacterAbility::Setting() {
    if (!setting) setting = std::make_shared<CharacterAbilitySetting>();
    return *setting;
}

// A blocked state outranks the rest: a permitted, switched-on module that blocks Stun is refused
// when its owner holds Slow and Stun. Without an owner the block list is skipped.
void CharacterAbility::RecomputeAuthorized() {
    const CharacterAbilitySetting& s = Setting();
    if (const Character* owner = CharacterOnwer.get(); owner && !s.BlockConditionStates.empty()) {
        for (CharacterConditionStates held : owner->conditionStates)
            if (std::find(s.BlockConditionStates.begin(), s.BlockConditionStates.end(), held) !=
                s.BlockConditionStates.end()) {
                _cacheAbilityAuthorized = false;
                return;
            }
    }
    _cacheAbilityAuthorized = s.AbilityPermitted && _enableAbility;
}

void CharacterAbility::describe(engine::FieldList<CharacterAbility>& f) {
    f.field("setting", &CharacterAbility::setting);
}

ENGINE_KIND(CharacterAbility);

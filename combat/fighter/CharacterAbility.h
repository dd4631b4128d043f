#pragma once
// Base of the modules of a fighter (movement, equipment, abilities): scene components on the
// fighter's object that the fighter finds, orders by their setting's orderAbility and drives
// through the virtual operations below, always in that order.
//
// Authorisation (recomputed when the module is initialised, switched on or off, its
// permission is set, or the fighter's states change; reading never recomputes): with an owner
// and a non-empty block list, a module is not authorised while the owner holds any blocked
// state; otherwise it is authorised when permitted and switched on.

#include <memory>

#include "combat/fighter/CharacterAbilitySetting.h"
#include "combat/fighter/CharacterConditionStates.h"
#include "engine/scene/Component.h"

class Character;

class CharacterAbility : public engine::Component {
public:
    std::shared_ptr<CharacterAbilitySetting> setting;
    bool _enableAbility = false;
    bool _cacheAbilityAuthorized = false;
    // Set by the fighter before Initialization.
    engine::Ref<Character> CharacterOnwer;

    virtual void SelectTarget(Character* character);
    // No caller in the game.
    virtual void OnEntityReady() {}
    virtual bool AbilityAuthorized() const { return _cacheAbilityAuthorized; }
    // Stored as the setting's permission, then recomputed.
    virtual void AbilityAuthorized(bool value);
    virtual void Flip(FacingCharacter side);
    virtual void Initialization();
    // No caller in the game.
    virtual void EveryFrame() {}
    virtual void LateEveryFrame() {}
    virtual void FixedEveryFrame() {}
    virtual void EnableAbility();
    virtual void DisableAbility();
    virtual void OnEnableInput(bool value);
    virtual void OnChangeState();
    virtual void RefreshData() {}

    bool enableAbility() const { return _enableAbility; }
    void enableAbility(bool value);
    // The settings; a default one is made when the module has none.
    CharacterAbilitySetting& Setting();

    static void describe(engine::FieldList<CharacterAbility>& f);

protected:
    // Only concrete modules are made.
    CharacterAbility() = default;
    void RecomputeAuthorized();
};

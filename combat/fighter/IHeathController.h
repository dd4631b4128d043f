#pragma once
// A listener of a health: told of death, revive and every change of the bound value. A fighter
// object carries several (the fighter and its modules); projectiles are listeners too.

class Character;
class CombatRoot;

class IHeathController {
public:
    virtual ~IHeathController() = default;

    virtual void OnDeath() = 0;
    virtual void OnRevive() = 0;
    // characterCause and weaponCause may be null.
    virtual void OnChangeHeath(double before, double after, Character* characterCause, CombatRoot* weaponCause) = 0;
};

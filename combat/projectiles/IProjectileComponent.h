#pragma once
// A per-projectile set-up record of a projectile ability, run at every spawn in array order,
// before the travel type places the projectile.

class IBlackBoard;
class Projectile;
class ProjectileAbilityController;

class IProjectileComponent {
public:
    virtual ~IProjectileComponent() = default;

    virtual void SetUpComponent(Projectile* projectile, ProjectileAbilityController* abilityController) = 0;
    virtual IBlackBoard* BlackBoard() const = 0;
    virtual void BlackBoard(IBlackBoard* value) = 0;
};

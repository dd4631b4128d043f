#pragma once
// An emitter set-up record of a projectile ability, run when the emitter is built and at
// every data refresh, after the pattern and the travel type.

class ProjectileAbilityController;

class IProjectileAbilityComponent {
public:
    virtual ~IProjectileAbilityComponent() = default;
    virtual void SetUp(ProjectileAbilityController* ability) = 0;
};

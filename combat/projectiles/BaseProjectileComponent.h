#pragma once
// A projectile set-up record switched by a stat-bound value: SetUp runs only when
// `enableProjectile`, evaluated on the projectile's combat root, is above 0.

#include "combat/projectiles/IProjectileComponent.h"
#include "data/stats/RPGValue.h"

namespace engine {
template <class T>
class FieldList;
}

class BaseProjectileComponent : public IProjectileComponent {
public:
    RPGValue enableProjectile{1.0};

    void SetUpComponent(Projectile* projectile, ProjectileAbilityController* abilityController) override;
    IBlackBoard* BlackBoard() const override { return _blackBoard; }
    void BlackBoard(IBlackBoard* value) override { _blackBoard = value; }
    virtual void SetUp(Projectile* projectile, ProjectileAbilityController* abilityController) = 0;

    static void describe(engine::FieldList<BaseProjectileComponent>& f);

protected:
    // Not owned: the blackboard of the ability item.
    IBlackBoard* _blackBoard = nullptr;
};

#pragma once
// Gives a projectile its hit counter: a "Health" attribute of `countHitObject` hits on its
// own stat holder, full again at every set-up of a reused body. The health plays
// `deathProjectileActions` when the count runs out; a blackboard written here reaches those
// actions too, so their clones read the ability item's blackboard.

#include "combat/nodes/GameActionList.h"
#include "combat/projectiles/BaseProjectileComponent.h"

class ProjectileHealthConfig : public BaseProjectileComponent {
public:
    RPGValue countHitObject{1.0};  // hits the projectile survives
    GameActionList deathProjectileActions;

    using BaseProjectileComponent::BlackBoard;
    void BlackBoard(IBlackBoard* value) override;
    void SetUp(Projectile* projectile, ProjectileAbilityController* abilityController) override;

    static void describe(engine::FieldList<ProjectileHealthConfig>& f);
};

/*
 * Installs the point-homing handler on the emitter and hands each spawned projectile the ability's
 * target point. No target object is involved, so a projectile is aimed at a position only.
 */
#include "combat/projectiles/TravelProjectileTargetPoint.h"

#include "combat/projectiles/EH_HomingTargetPoint.h"
#include "combat/projectiles/Projectile.h"
#include "combat/projectiles/ProjectileAbilityController.h"
#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"

ENGINE_KIND(TravelProjectileTargetPoint);

void TravelProjectileTargetPoint::SetUp(ProjectileAbilityController* controller) {
    TravelProjectileController::SetUp(controller);
    // The handler sits on the dispatcher's object; without a dispatcher only the base flags are
    // set.
    if (auto* d = controller->Dispatcher())
        d->sceneObject().getOrAddComponent<EH_HomingTargetPoint>().homingData = homingData;
}

void TravelProjectileTargetPoint::SetUp(Projectile* p, ProjectileAbilityController* c) {
    p->TargetPoint(c->TargetPoint());
    // With instantPosition the projectile starts on the point instead of travelling to it.
    if (homingData->instantPosition) p->SetPosition(c->TargetPoint());
}

void TravelProjectileTargetPoint::describe(engine::FieldList<TravelProjectileTargetPoint>& f) {
    f.base<TravelProjectileControllerAttachSpawner>();
    f.field("homingData", &TravelProjectileTargetPoint::homingData);
}

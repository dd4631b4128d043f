/*
 * Installs the homing handler on the emitter, then gives each projectile a target or a point as it
 * is spawned. Sources are tried in order: cached targets, the ability's own target list, then the
 * first cached point. An ability that does not require a target passes its target point instead.
 */
#include "combat/projectiles/TravelProjectileTarget.h"

#include "combat/projectiles/EH_HomingTarget.h"
#include "combat/projectiles/Projectile.h"
#include "combat/projectiles/ProjectileAbilityController.h"
#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"
#include "engine/scene/Transform.h"

ENGINE_KIND(TravelProjectileTarget);

void TravelProjectileTarget::SetUp(ProjectileAbilityController* controller) {
    TravelProjectileController::SetUp(controller);
    if (auto* d = controller->Dispatcher()) d->sceneObject().getOrAddComponent<EH_HomingTarget>().homingData = homingData;
}

void TravelProjectileTarget::SetUp(Projectile* p, ProjectileAbilityController* c) {
    if (passTargetOnBirth) {
        if (c->requireTarget == RequireInput::Target) {
            const size_t index = static_cast<size_t>(p->Index);
            if (c->CacheTargets && !c->CacheTargets->empty()) {
                const auto& list = *c->CacheTargets;
                if (matchCountTarget) {
                    // With 3 cached targets, projectiles 0 to 2 get entries 0 to 2, and projectile
                    // 3 gets the short lifetime.
                    if (index < list.size())
                        p->Target(list[index].get());
                    else
                        p->lifeTime = 0.01f;  // no target left for it: it ends on its first frame
                } else if (engine::SceneObject* t = list[index % list.size()].get()) {
                    // The index wraps: with 3 targets, projectile 4 takes entry 4 % 3 = 1. The
                    // point is stored too, holding where the target stood at birth.
                    p->Target(t);
                    p->TargetPoint(t->transform().position());
                } else {
                    // The chosen entry no longer resolves to an object, so the projectile's target
                    // is cleared explicitly.
                    p->Target(nullptr);
                }
            } else if (!c->targets.empty()) {
                if (engine::SceneObject* t = c->targets[index % c->targets.size()].get()) {
                    p->Target(t);
                    p->TargetPoint(t->transform().position());
                }
            } else if (!c->CacheTargetPoint.empty()) {
                // Every projectile shares this first point; the index plays no part here.
                p->TargetPoint(c->CacheTargetPoint[0]);
            }
        } else {
            p->TargetPoint(c->TargetPoint());
        }
    }
    // Runs even when passTargetOnBirth is off, and after the target is assigned, because the
    // position depends on it.
    if (homingData->instantPosition)
        p->SetPosition(p->Target() ? p->Target()->transform().position() : c->TargetPoint());
}

void TravelProjectileTarget::describe(engine::FieldList<TravelProjectileTarget>& f) {
    f.base<TravelProjectileControllerAttachSpawner>();
    f.field("passTargetOnBirth", &TravelProjectileTarget::passTargetOnBirth);
    f.field("homingData", &TravelProjectileTarget::homingData);
    f.field("matchCountTarget", &TravelProjectileTarget::matchCountTarget);
}

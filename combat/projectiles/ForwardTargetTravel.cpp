/*
 * Aims projectiles by writing a direction, not a position, into their TargetPoint. The controller
 * set-up puts the handler on the dispatcher's object, reusing one that is already there, and gives
 * it this travel's offset; the projectile set-up then aims each projectile through AimByDirection.
 */
#include "combat/projectiles/ForwardTargetTravel.h"

#include "combat/projectiles/EH_ForwardToTarget.h"
#include "combat/projectiles/Projectile.h"
#include "combat/projectiles/ProjectileAbilityController.h"
#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"
#include "engine/scene/Transform.h"

ENGINE_KIND(ForwardTargetTravel);

void ForwardTargetTravel::SetUp(ProjectileAbilityController* controller) {
    TravelProjectileController::SetUp(controller);
    if (auto* d = controller->Dispatcher()) d->sceneObject().getOrAddComponent<EH_ForwardToTarget>().offset = offset;
}

void ForwardTargetTravel::AimByDirection(Projectile* p, ProjectileAbilityController* c) {
    if (c->requireTarget != RequireInput::Target) return;
    const auto& list = c->CacheTargets && !c->CacheTargets->empty() ? *c->CacheTargets : c->targets;
    const engine::Vector3 from = p->transform().position();
    if (list.empty()) {
        if (!c->CacheTargetPoint.empty()) p->TargetPoint(c->CacheTargetPoint[0] - from);
        return;
    }
    // The index wraps around the list: with 3 targets, the projectile with Index 5 takes entry 2.
    engine::SceneObject* t = list[static_cast<size_t>(p->Index) % list.size()].get();
    p->Target(t);
    // The direction keeps its length: from (2, 0, 0) to a target at (5, 0, 0) it is (3, 0, 0).
    if (t) p->TargetPoint(t->transform().position() - from);
}

void ForwardTargetTravel::SetUp(Projectile* projectile, ProjectileAbilityController* controller) {
    AimByDirection(projectile, controller);
}

void ForwardTargetTravel::describe(engine::FieldList<ForwardTargetTravel>& f) {
    f.base<TravelProjectileControllerAttachSpawner>();
    f.field("offset", &ForwardTargetTravel::offset);
}

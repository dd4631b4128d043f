/*
 * Writes gravity and friction onto the ability's emitter and turns its collision on, so the
 * particle system itself moves the projectiles and no per-frame step is installed here.
 */
#include "combat/projectiles/GravityTravel.h"

#include "combat/projectiles/ProjectileAbilityController.h"
#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"

ENGINE_KIND(GravityTravel);

void GravityTravel::SetUp(ProjectileAbilityController* controller) {
    TravelProjectileController::SetUp(controller);
    engine::ParticleSystem* ps = controller->spawner();
    // Without an emitter only the base set-up has taken effect.
    if (!ps) return;
    ps->main.gravityModifier = gravity;
    ps->collision.enabled = true;
    ps->collision.bounce = 0.2f;
    ps->collision.dampen = friction;
}

void GravityTravel::describe(engine::FieldList<GravityTravel>& f) {
    f.base<TravelProjectileControllerAttachSpawner>();
    f.field("gravity", &GravityTravel::gravity);
    f.field("bounce", &GravityTravel::bounce);
    f.field("friction", &GravityTravel::friction);
}

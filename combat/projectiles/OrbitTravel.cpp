/*
 * Makes the emitter's particles circle by setting an orbital velocity and the shape's radius.
 * Speed and radius are both worked out from the combat root's stats on each controller set-up, so
 * a changed stat shows only after SetUp runs again.
 */
#include "combat/projectiles/OrbitTravel.h"

#include "combat/nodes/CombatRoot.h"
#include "combat/projectiles/ProjectileAbilityController.h"
#include "data/stats/StatHolder.h"
#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"

ENGINE_KIND(OrbitTravel);

void OrbitTravel::SetUp(ProjectileAbilityController* controller) {
    TravelProjectileController::SetUp(controller);
    engine::ParticleSystem* ps = controller->spawner();
    if (!ps) return;
    ::CombatRoot* root = controller->CombatRoot();
    IStatContainer* stats = root ? root->StatHolder() : nullptr;
    ps->velocityOverLifetime.enabled = true;
    const float s = static_cast<float>(speedOrbit.GetValue(stats));
    // At speed 6 and radius 3 the orbit turns 2 radians per second; a radius of 0 gives no turn
    // instead of a division by zero.
    const float r = ps->shape.radius;
    // (s × 180 / (r × π)) degrees per second, written in radians: s / r.
    ps->velocityOverLifetime.orbital.y = r != 0 ? s / r : 0.0f;
    ps->shape.radius = static_cast<float>(radiusOrbit.GetValue(stats));
}

void OrbitTravel::describe(engine::FieldList<OrbitTravel>& f) {
    f.base<TravelProjectileController>();
    f.field("alignmentDirection", &OrbitTravel::alignmentDirection);
    f.field("speedOrbit", &OrbitTravel::speedOrbit);
    f.field("radiusOrbit", &OrbitTravel::radiusOrbit);
}

/*
 * Places a projectile at the ability's position, works out the height and duration of its arc from
 * the distance to the aim, and starts the jump component towards the first cached target.
 */
#include "combat/projectiles/TravelJump.h"

#include <algorithm>

#include "combat/projectiles/Projectile.h"
#include "combat/projectiles/ProjectileAbilityController.h"
#include "combat/projectiles/ProjectileMoveJump.h"
#include "combat/fighter/Character.h"
#include "data/GlobalVariables.h"
#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"
#include "engine/scene/Transform.h"

ENGINE_KIND(TravelJump);

void TravelJump::SetUp(Projectile* p, ProjectileAbilityController* c) {
    engine::SceneObject* target = c->CacheTargets && !c->CacheTargets->empty() ? (*c->CacheTargets)[0].get() : nullptr;
    if (!target) return;
    const engine::Vector3 aim =
        c->requireTarget == RequireInput::Target ? target->transform().position() : c->TargetPoint();
    // Must come before the distance is measured below, which starts from the projectile's
    // position.
    if (engine::Transform* t = c->transform()) p->SetPosition(t->position());
    p->Target(target);
    auto& m = p->sceneObject().getOrAddComponent<ProjectileMoveJump>();
    const float d = engine::Vector3::distance(p->transform().position(), aim);
    // With height 5, a distance of 10 gives an arc of 2; a distance of 1 gives 0.2, which
    // minHeight 0.5 raises to 0.5.
    m.height = std::max(minHeight, d / height);
    // A distance of 10 at speed 5 takes 2.
    m.timeJump = manualTimeJump ? timeJump : d / c->projectileSpeed();
    m.Move(target);
    const Character* hero = GlobalVariables::MainPlayer().get();
    // The offset applies to targets other than the main player, and also when there is no main
    // player.
    if (!hero || target != &hero->sceneObject())
        m.offset = engine::Vector3::up() - engine::Vector3::forward();
}

void TravelJump::describe(engine::FieldList<TravelJump>& f) {
    f.base<TravelProjectileController>();
    f.field("height", &TravelJump::height);
    f.field("minHeight", &TravelJump::minHeight);
    f.field("manualTimeJump", &TravelJump::manualTimeJump);
    f.field("timeJump", &TravelJump::timeJump);
}

/*
 * Gives the default set-up of a travel: it fetches the ability's birth handler and writes the
 * align and attach choices of the concrete class into it. Derived travels call this first and then
 * add their own handler.
 */
#include "combat/projectiles/TravelProjectileController.h"

#include "combat/projectiles/EH_ProjectileAttachedToPosition.h"
#include "combat/projectiles/ProjectileAbilityController.h"
#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"

ENGINE_KIND(TravelProjectileController);
ENGINE_KIND(TravelProjectileControllerAttachSpawner);

void TravelProjectileController::SetUp(ProjectileAbilityController* controller) {
    // A null controller clears the cached handler, and the flags are then skipped.
    spawn = controller ? controller->ProjectileAttach() : nullptr;
    if (auto* s = spawn.get()) {
        // Both calls are virtual, so a subclass changes the flags by overriding them.
        s->alignToTravel = AlignmentDirection();
        s->attachPosition = AttachPosition();
    }
}

void TravelProjectileController::SetUp(Projectile*, ProjectileAbilityController*) {}

void TravelProjectileController::describe(engine::FieldList<TravelProjectileController>&) {}

void TravelProjectileControllerAttachSpawner::describe(engine::FieldList<TravelProjectileControllerAttachSpawner>& f) {
    f.base<TravelProjectileController>();
    f.field("alignmentDirection", &TravelProjectileControllerAttachSpawner::alignmentDirection);
}

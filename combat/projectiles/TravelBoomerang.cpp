/*
 * Sets up boomerang flight in two stages: the emitter gets an EH_Boomerang handler with the flight
 * data and the combat root, then each projectile is aimed through the direction logic of
 * ForwardTargetTravel.
 */
#include "combat/projectiles/TravelBoomerang.h"

#include "combat/nodes/CombatRoot.h"
#include "combat/projectiles/EH_Boomerang.h"
#include "combat/projectiles/ForwardTargetTravel.h"
#include "combat/projectiles/ProjectileAbilityController.h"
#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"

ENGINE_KIND(TravelBoomerang);

void TravelBoomerang::SetUp(ProjectileAbilityController* controller) {
    TravelProjectileController::SetUp(controller);
    if (auto* d = controller->Dispatcher()) {
        // This set-up is repeated at data refreshes, so an existing handler is reused and refilled
        // rather than a second one added.
        auto& handler = d->sceneObject().getOrAddComponent<EH_Boomerang>();
        handler.data = boomerangData;
        handler.CombatRoot = controller->CombatRoot();
    }
}

void TravelBoomerang::SetUp(Projectile* projectile, ProjectileAbilityController* controller) {
    ForwardTargetTravel::AimByDirection(projectile, controller);
}

void TravelBoomerang::describe(engine::FieldList<TravelBoomerang>& f) {
    f.base<TravelProjectileControllerAttachSpawner>();
    f.field("boomerangData", &TravelBoomerang::boomerangData);
}

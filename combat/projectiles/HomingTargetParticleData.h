#pragma once
// What a projectile aims at, published on its particle under "Target" so that the steering
// handlers read and write the projectile's own record. `targetPoint` is a position, or a
// direction for the forward-to-target and boomerang travels.

#include "combat/projectiles/TargetingStatus.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleClientData.h"
#include "engine/scene/SceneObject.h"

class HealthBehavior;

namespace engine {
template <class T>
class FieldList;
}

struct HomingTargetParticleData final : engine::ParticleClientData {
    engine::Vector3 targetPoint;
    engine::Ref<engine::SceneObject> target;
    engine::Ref<HealthBehavior> targetHealth;
    TargetingStatus targetingStatus = TargetingStatus::NONE;

    static void describe(engine::FieldList<HomingTargetParticleData>& f);
};

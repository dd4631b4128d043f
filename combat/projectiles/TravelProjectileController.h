#pragma once
// How the projectiles of a projectile ability move. SetUp(controller) runs when the emitter
// is built and at every data refresh: it tells the birth handler whether projectiles ride
// and turn with their particles and installs the steering handler or emitter settings it
// needs. SetUp(projectile, controller) runs for every spawned projectile, after its set-up
// records and before it is activated: it aims or places the projectile.
//
// Below, "entry i" of a target list of n entries is entry (projectile Index mod n).

#include "engine/scene/Object.h"

class EH_ProjectileAttachedToPosition;
class Projectile;
class ProjectileAbilityController;

namespace engine {
template <class T>
class FieldList;
class ParticleEventDispatcher;
}  // namespace engine

class TravelProjectileController {
public:
    virtual ~TravelProjectileController() = default;

    // The birth handler cached by the last SetUp(controller).
    engine::Ref<EH_ProjectileAttachedToPosition> spawn;
    engine::Ref<engine::ParticleEventDispatcher> dispatcher;  // nothing sets it

    virtual bool AlignmentDirection() const { return false; }
    virtual bool AttachPosition() const { return false; }
    virtual void SetUp(ProjectileAbilityController* controller);
    virtual void SetUp(Projectile* projectile, ProjectileAbilityController* controller);

    static void describe(engine::FieldList<TravelProjectileController>& f);
};

// Projectiles ride their particles.
class TravelProjectileControllerAttachSpawner : public TravelProjectileController {
public:
    bool alignmentDirection = false;

    bool AlignmentDirection() const override { return alignmentDirection; }
    bool AttachPosition() const override { return true; }

    static void describe(engine::FieldList<TravelProjectileControllerAttachSpawner>& f);
};

#pragma once
// The ability kind that fires projectiles. It moves nothing itself: an emitter emits
// particles by a burst pattern and every particle born gets a projectile riding it, which
// dies with it. The travel type and its steering handlers shape the flight.
//
// In the state machine:
//   preparing starts  the current targets and their positions are cached (Target abilities)
//   playing starts    planned damage on the first cached target; the emitter is placed by
//                     the space mode and played; the spawn index restarts at 0
//   particle born     a projectile is set up under the ability's root with the root's impact
//                     settings, effects and ignore list, then the travel type places it
//   particle died     its projectiles end
// Projectiles outlive the Playing state: only cancel or destroy with clearWhenStop, the
// destroy hook and a data refresh clear them. While the emitter is alive the pooled ability
// object keeps a reference (Dirty).

#include <functional>
#include <memory>
#include <vector>

#include "combat/abilities/BaseAbilityController.h"
#include "combat/projectiles/IProjectileSpawner.h"
#include "combat/projectiles/ProjectileAbilityData.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleEventDispatcher.h"
#include "engine/particles/ParticleSystem.h"

class EH_ProjectileAttachedToPosition;
class Projectile;

class ProjectileAbilityController : public BaseAbilityControllerOf<ProjectileAbilityController>,
                                    public IProjectileSpawner {
public:
    std::shared_ptr<ProjectileAbilityData> data = std::make_shared<ProjectileAbilityData>();
    engine::Vector3 cacheLocalpos;
    float cacheScale = 1;  // nothing reads it
    engine::Quaternion cacheRotation = engine::Quaternion::identity();
    bool isAwake = false;
    engine::Ref<engine::ParticleEventDispatcher> dispatcher;
    engine::Ref<EH_ProjectileAttachedToPosition> projectileAttach;
    engine::Ref<engine::FeedbackPlayer> cacheActionPlayer;
    engine::Ref<engine::ParticleSystem> _spawner;
    std::function<void(engine::SceneObject*)> OnDeSpawnProjectileEvent;  // nothing sets it
    bool isDirty = false;
    engine::Ref<Character> cacheTargetAddDamage;

    // ---- Forwards to the shared settings ----
    const PatternSpawn& spawnConfigure() const { return data->spawnConfigure; }
    SpaceMode spawnerSpaceMode() const { return data->spawnerSpaceMode; }
    bool projectileWorldSpace() const { return data->projectileWorldSpace; }
    float delayDestroy() const { return data->delayDestroy; }
    bool durationBindingPLT() const { return data->durationBindingPLT; }
    ProjectileImpactIgnoreSyncMode ignoreModeProjectile() const { return data->ignoreModeProjectile; }
    bool linkedIfAbilityIsNode() const { return data->linkedIfParentIsNode; }
    PoolingSelectorObject* poolObject() const { return data->poolObject.get(); }
    const std::vector<std::shared_ptr<IProjectileComponent>>& projectileComponents() const {
        return data->projectileComponents;
    }
    const std::vector<std::shared_ptr<IProjectileAbilityComponent>>& components() const { return data->components; }
    TravelProjectileController* travelType() const { return data->travelType.get(); }
    // Evaluated on the root's stats.
    float projectileSpeed() const;
    float projectileLifeTime() const;
    float scaleProjectile() const;

    // The handler and dispatcher among the emitter's descendants (inactive ones included).
    EH_ProjectileAttachedToPosition* ProjectileAttach();
    engine::ParticleEventDispatcher* Dispatcher();
    int Index() const { return index_; }
    void Index(int value) { index_ = value; }
    engine::ParticleSystem* spawner() const { return _spawner.get(); }
    void spawner(engine::ParticleSystem* value) { _spawner = value; }
    // The projectiles in the order spawned, ended ones taken off.
    const std::vector<engine::Ref<Projectile>>& Projectiles() const;

    // ---- The kind ----
    std::shared_ptr<IAbilityController> Clone() const override;
    // Re-applies the stat-bound emitter settings, clears the projectiles and ends a running
    // Playing state at its next step.
    void RefreshData() override;
    using BaseAbilityController::BlackBoard;
    void BlackBoard(IBlackBoard* value) override;
    using BaseAbilityController::Initialization;
    void Initialization() override;
    void Update() override;
    void CancelAbility() override;
    void AbilityDestroy() override;
    void OnDestroy() override;
    void AbilityStartPreparingState() override;
    void AbilityStartPlayingState() override;
    void AbilityStopPlayingState() override {}
    void AbilityStop() override {}

    // Builds the emitter once.
    void ManualAwake();
    engine::SceneObject* RequestTemplateProjectile(bool newInstance = false);
    // Stops the emitter, drops its particles and ends every live projectile.
    void ClearProjectile();
    bool Dirty() const { return isDirty; }
    void Dirty(bool value);

    // ---- Spawner ----
    void OnDestroyProjectile(Projectile* projectile, bool fromLifeTime) override;
    const SpawnCallback& OnSpawnProjectileEvent() const override { return onSpawnProjectileEvent_; }
    void OnSpawnProjectileEvent(SpawnCallback callback) override { onSpawnProjectileEvent_ = std::move(callback); }
    void OnSpawnObject(engine::SceneObject* object, int particleID) override;

    static void describe(engine::FieldList<ProjectileAbilityController>& f);

private:
    IStatContainer* RootStats() const;
    void RemovePlannedDamage();

    // Closes the holes left by ended projectiles, keeping the order of the rest.
    void CompactProjectiles() const;

    int index_ = 0;
    SpawnCallback onSpawnProjectileEvent_;
    // An ended projectile leaves a hole (a never-set handle) here: a long volley ends in any
    // order, and closing the list at each end would shift all that are still in flight.
    mutable std::vector<engine::Ref<Projectile>> _projectiles;
    mutable size_t holes_ = 0;
    bool clearing_ = false;  // ClearProjectile walks the list by index: it stays put meanwhile
};

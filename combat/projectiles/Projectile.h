#pragma once
// One shot of a projectile ability: a combat node carried by one particle of the ability's
// emitter. It hits through the node contact pipeline, counts its hits with its own health
// (pierce, when it has one), and publishes its target record on its particle for the
// steering handlers.
//
// A flight:
//   set up    by the ability in the particle's birth, while inactive; activated after.
//   flying    lifetime counted in scaled frame time; leaving |x| > 10 or |z| > 40 spends it
//             (exactly 10 or 40 is inside); the target is dropped (MISSING) once its health
//             reaches 0.
//   ending    by lifetime or bounds (DestroyObject(true)), particle death, hit count used
//             up, jump arrival, or the ability clearing it.
//   ended     the ability is told, the object detached from its particle and deactivated,
//             at once or DelayDestroy seconds later.
// A flight ends once: later ends of the same flight (a particle death and a lifetime in one
// frame, or a lifetime running out while the body lingers) do nothing, and a delayed
// despawn only puts away the flight that asked for it, never a reused body.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "combat/nodes/CombatRoot.h"
#include "combat/projectiles/HomingTargetParticleData.h"
#include "combat/projectiles/PoolSlotWatch.h"
#include "combat/projectiles/ProjectileData.h"
#include "engine/core/Signal.h"
#include "engine/feedback/FeedbackPlayer.h"

class IProjectileSpawner;
class IUpdateData;

namespace engine {
class ParticleEventDispatcher;
}

class Projectile : public CombatNode {
public:
    static constexpr float BoundX = 10;
    static constexpr float BoundZ = 40;

    float lifeTime = 5;
    float DelayDestroy = 0;
    bool passStatValue = true;
    engine::Signal<> OnReadyProjectileEvent;
    engine::Signal<> OnImpactEvent;
    engine::Ref<engine::FeedbackPlayer> OnDestroyPlayer;
    engine::Ref<engine::FeedbackPlayer> OnDeathPlayer;
    // Pool key of the body.
    engine::Ref<engine::Object> Key;
    double CacheDamageValue = 0;
    engine::Ref<engine::SceneObject> Graphic;
    bool ImpactOnDestroy = false;
    // Frame number of the last deactivation.
    int LastTimeDespawn = 0;
    std::function<void(Projectile*)> OnDeathProjectileEvent;
    int Index = 0;
    IProjectileSpawner* SpawnerParent = nullptr;
    // Its place in the list of the ability that spawned it, so that its end needs no search
    // there; checked before use.
    size_t spawnerSlot = SIZE_MAX;
    engine::Ref<engine::ParticleEventDispatcher> Dispatcher;
    float currentTimeLife = 0;
    bool RequestDestroy = false;

    // ---- Target ----
    HomingTargetParticleData& TargetInfo();
    ::ProjectileData& ProjectileData();
    engine::SceneObject* Target() const;
    // A live target gives the point, its health and TARGETING; none gives MISSING when a
    // target was held, else NONE.
    void Target(engine::SceneObject* value);
    HealthBehavior* TargetHealth() const;
    engine::Vector3 TargetPoint() const;
    void TargetPoint(const engine::Vector3& point);
    float FactorSpeed() { return ProjectileData().FactorSpeed; }
    void FactorSpeed(float value) { ProjectileData().FactorSpeed = value; }

    int ParticleID() const { return _particleID; }
    // Also publishes the target ("Target") and projectile ("Projectile") records on it.
    void ParticleID(int particle);
    // The data-update components of the object and its descendants, looked up once.
    const std::vector<engine::Ref<IUpdateData>>& UpdateDataControllers();

    // ---- Receiving targets ----
    void AddTargets(const std::vector<engine::SceneObject*>& objects);
    void AddTarget(engine::SceneObject* object);
    // Clears the target whatever the object.
    void RemoveTarget(engine::SceneObject* object);
    // Receiver order; nothing sets it.
    int OrderComponent() const { return _orderComponent; }

    // ---- Node ----
    void Init(::CombatRoot* root, CombatNode* parentNode) override;
    void OnHit(engine::SceneObject* object) override;
    void OnSpawn(engine::SpawnPool& pool) override;
    void OnDespawn() override;
    void OnDeath() override;

    virtual void SetDamage(double damage) { CacheDamageValue = damage; }
    virtual void SetKnockBackPower(double) {}
    virtual void SetRangeDamage(double) {}
    // Ends the flight: hits the target first with ImpactOnDestroy (not at a lifetime end).
    virtual void DestroyObject(bool fromLifeTime);
    // Ends the flight without the impact and the destroy actions.
    void Clear(bool fromLifeTime);
    void RequestDespawn();
    void SetPosition(const engine::Vector3& point);
    // The current flight has ended.
    bool Ended() const { return ended_; }

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

    static void describe(engine::FieldList<Projectile>& f);

private:
    void EndFlight(bool fromLifeTime);

    int _particleID = 0;
    int _orderComponent = 0;
    std::shared_ptr<::ProjectileData> _projectileData;
    std::shared_ptr<HomingTargetParticleData> _targetInfo;
    std::optional<std::vector<engine::Ref<IUpdateData>>> updateDataControllers;
    bool ended_ = false;
    unsigned flight_ = 0;  // moves on at every activation; a delayed despawn checks it

public:
    // Its place in its pool's list (set by the pool), told of every enable and disable. Last,
    // so the fields read at every frame keep their places.
    PoolSlotWatch poolSlot;
};

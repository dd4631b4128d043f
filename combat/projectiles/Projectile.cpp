/*
 * Runs the flights of a pooled body, from activation to deactivation. onEnable resets the state of
 * a flight, onUpdate spends its lifetime, and the ways of ending it meet in Clear and EndFlight,
 * which tells the spawner and then despawns at once or after a delay. ended_ lets that end run
 * once per flight, while flight_ tells a delayed despawn whether the body has been reused. The
 * target record is created on first use and shared with the particle, so changes made here show
 * there.
 */
#include "combat/projectiles/Projectile.h"

#include <cmath>

#include "combat/fighter/Character.h"
#include "combat/nodes/CombatRoot.h"
#include "combat/nodes/HealthBehavior.h"
#include "combat/projectiles/IProjectileSpawner.h"
#include "combat/projectiles/StayContactOverride.h"
#include "data/stats/IUpdateData.h"
#include "data/stats/StatHolder.h"
#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"
#include "engine/particles/ParticleEventDispatcher.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

ENGINE_KIND(Projectile);

HomingTargetParticleData& Projectile::TargetInfo() {
    if (!_targetInfo) _targetInfo = std::make_shared<HomingTargetParticleData>();
    return *_targetInfo;
}

::ProjectileData& Projectile::ProjectileData() {
    if (!_projectileData) _projectileData = std::make_shared<::ProjectileData>();
    return *_projectileData;
}

engine::SceneObject* Projectile::Target() const { return _targetInfo ? _targetInfo->target.get() : nullptr; }

void Projectile::Target(engine::SceneObject* value) {
    HomingTargetParticleData& info = TargetInfo();
    // Read before the write below, since it decides the status: clearing a held target gives
    // MISSING, and clearing once more gives NONE.
    const bool had = static_cast<bool>(info.target);
    info.target = value;
    if (value) {
        info.targetPoint = value->transform().position();
        info.targetHealth = value->getComponent<HealthBehavior>();
        info.targetingStatus = TargetingStatus::TARGETING;
    } else {
        info.targetHealth = nullptr;
        info.targetingStatus = had ? TargetingStatus::MISSING : TargetingStatus::NONE;
    }
}

HealthBehavior* Projectile::TargetHealth() const { return _targetInfo ? _targetInfo->targetHealth.get() : nullptr; }

engine::Vector3 Projectile::TargetPoint() const { return _targetInfo ? _targetInfo->targetPoint : engine::Vector3::zero(); }

void Projectile::TargetPoint(const engine::Vector3& point) {
    HomingTargetParticleData& info = TargetInfo();
    info.targetPoint = point;
    info.targetingStatus = TargetingStatus::TARGETING;
}

void Projectile::ParticleID(int particle) {
    _particleID = particle;
    if (auto* d = Dispatcher.get()) {
        // Both records must exist before they are published, or null pointers would be handed to
        // the particle.
        TargetInfo();
        ProjectileData();
        d->setClientData(particle, "Target", _targetInfo);
        d->setClientData(particle, "Projectile", _projectileData);
    }
}

const std::vector<engine::Ref<IUpdateData>>& Projectile::UpdateDataControllers() {
    // The optional tells "not looked up yet" from "found none", so a body without such components
    // is walked once too. Components added after the first call are not picked up.
    if (!updateDataControllers) {
        updateDataControllers.emplace();
        sceneObject().visit(
            [&](engine::SceneObject& o) {
                for (size_t i = 0; i < o.componentCount(); ++i)
                    if (auto* u = dynamic_cast<IUpdateData*>(&o.componentAt(i))) updateDataControllers->emplace_back(u);
                return true;
            },
            true);
    }
    return *updateDataControllers;
}

void Projectile::AddTargets(const std::vector<engine::SceneObject*>& objects) {
    // The last object wins, and an empty list leaves the current target in place.
    if (!objects.empty()) Target(objects.back());
}

void Projectile::AddTarget(engine::SceneObject* object) { Target(object); }

void Projectile::RemoveTarget(engine::SceneObject*) { Target(nullptr); }

void Projectile::Init(::CombatRoot* root, CombatNode* parentNode) {
    CombatNode::Init(root, parentNode);
    _selfHealth = getComponent<HealthBehavior>();
    for (const auto& u : UpdateDataControllers())
        if (u) u->UpdateData();
    OnReadyProjectileEvent();
}

void Projectile::onEnable() {
    CombatNode::onEnable();
    poolSlot.enabled();
    allowCollision = true;
    collisionSomething = false;
    ConvertLayer();
    RequestDestroy = false;
    currentTimeLife = 0;
    ended_ = false;
    ++flight_;
}

void Projectile::onDisable() {
    poolSlot.disabled();  // first: the handlers below may already ask the pool
    CombatNode::onDisable();
    ClearIgnore();
    RequestDestroy = false;
}

void Projectile::onUpdate() {
    CombatNode::onUpdate();
    if (currentTimeLife < lifeTime) {
        currentTimeLife += engine::Time::deltaTime();
        // A top-level body (every pooled one) is placed in world terms already: its local
        // position spares a matrix refresh here, which the physics step does once when it runs.
        const engine::Transform& placed = transform();
        const engine::Vector3 p = placed.parent() ? placed.position() : placed.localPosition();
        // Leaving the bounds counts as a lifetime end: at x = 10.5 with a lifeTime of 5 the clock
        // jumps to 5, and DestroyObject(true) skips the impact of ImpactOnDestroy.
        if (std::fabs(p.x) > BoundX || std::fabs(p.z) > BoundZ) currentTimeLife = lifeTime;
        if (currentTimeLife >= lifeTime) {
            DestroyObject(true);
        } else if (RequestDestroy) {
            // A lifetime end in the same frame wins over the request. Served here, the request is
            // not a lifetime end, so ImpactOnDestroy may hit the target.
            RequestDestroy = false;
            DestroyObject(false);
        }
    }
    if (_targetInfo)
        if (HealthBehavior* health = _targetInfo->targetHealth.get(); health && health->CurrentValue() <= 0) Target(nullptr);
}

// Takes 1 off the body's own health attribute for a hit on something with health. A body without
// health returns at once and counts nothing.
void Projectile::OnHit(engine::SceneObject*) {
    HealthBehavior* own = _selfHealth.get();
    if (!own) return;
    HealthBehavior* hit = _colliderHealth.get();
    if (!hit) return;
    if (Character* fighter = hit->CharacterOwner()) {
        // A fighter that is already dead costs no hit, unless DamageCache still names it; then the
        // hit is counted although IsDead is set.
        const bool damagedNow = DamageCache.get() == &hit->sceneObject();
        if (fighter->IsDead && !damagedNow) return;
    }
    if (StatHolder* holder = own->statHolder.get()) {
        const AttributeItem* item = own->attribute.get();
        if (item) holder->ModifyAttribute(item->ID, -1, ObjectKey(this), &sceneObject());
    }
}

void Projectile::OnSpawn(engine::SpawnPool&) {
    if (auto* health = getComponent<HealthBehavior>(); health && health->CurrentValue() < 0) health->Revive();
}

// Runs twice when a body dies, from OnDeath and again from RequestDespawn, so the steps here must
// bear repeating. The target object stays in the record, which lets DestroyObject still find it
// after OnDeath has come through here.
void Projectile::OnDespawn() {
    CombatNode::OnDespawn();
    if (_targetInfo) {
        _targetInfo->targetingStatus = TargetingStatus::NONE;
        _targetInfo->targetHealth = nullptr;
    }
    OnImpactTargetCallback.clear();
    StayContactOverride::Remove(*this);
}

void Projectile::OnDeath() {
    if (ended_) return;
    OnDespawn();
    if (OnDeathProjectileEvent) OnDeathProjectileEvent(this);
    if (auto* player = OnDeathPlayer.get()) player->playFeedbacks(transform().position(), 1.0f);
    DestroyObject(false);
}

void Projectile::DestroyObject(bool fromLifeTime) {
    if (ended_) return;
    if (ImpactOnDestroy && !fromLifeTime) {
        if (engine::SceneObject* t = Target()) {
            PointHit = transform().position();
            OnImpactCharacter(t->getComponent<Character>(), &sceneObject());
        }
    }
    if (auto* player = OnDestroyPlayer.get()) player->playFeedbacks(transform().position(), 1.0f);
    Clear(fromLifeTime);
}

void Projectile::Clear(bool fromLifeTime) {
    if (ended_) return;
    // Set before EndFlight, so that a call back into Clear or DestroyObject while the spawner
    // handles the end returns at once.
    ended_ = true;
    EndFlight(fromLifeTime);
}

void Projectile::EndFlight(bool fromLifeTime) {
    // The ability's handler detaches the particle itself; without a spawner the body has to do it
    // here.
    if (SpawnerParent) {
        SpawnerParent->OnDestroyProjectile(this, fromLifeTime);
    } else if (_particleID >= 0 && Dispatcher) {
        Dispatcher->detach(_particleID, sceneObject());
    }
    if (DelayDestroy > 0) {
        if (auto* emitter = getComponentInChildren<engine::ParticleSystem>(true)) emitter->stop(true);
        // Captured by value for the check below: if flight 7 asks for the despawn and the body is
        // reused before the delay is over, the call finds flight_ at 8 and leaves the new flight
        // alone.
        const unsigned flight = flight_;
        invoke("RequestDespawn", DelayDestroy, [this, flight] {
            // A body reused since (or put away already) is not this flight's.
            if (flight_ == flight && ended_ && sceneObject().activeSelf()) RequestDespawn();
        });
        return;
    }
    RequestDespawn();
}

void Projectile::RequestDespawn() {
    LastTimeDespawn = engine::Time::frameCount();
    OnDespawn();
    // Comes last because deactivating runs onDisable, which reports the slot as free to the pool;
    // by then the clean-up of this flight is done.
    sceneObject().setActive(false);
}

void Projectile::SetPosition(const engine::Vector3& point) { transform().position(point); }

void Projectile::describe(engine::FieldList<Projectile>& f) {
    f.field("lifeTime", &Projectile::lifeTime);
    f.field("DelayDestroy", &Projectile::DelayDestroy);
    f.field("passStatValue", &Projectile::passStatValue);
    f.field("OnDestroyPlayer", &Projectile::OnDestroyPlayer);
    f.field("OnDeathPlayer", &Projectile::OnDeathPlayer);
    f.field("ImpactOnDestroy", &Projectile::ImpactOnDestroy);
}

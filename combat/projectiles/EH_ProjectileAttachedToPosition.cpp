/*
 * Ties the life of spawned objects to particles. Birth gets an object, attaches it if asked and
 * reports it through OnSpawnObject; UpdateRotation2D turns attached objects along the flight;
 * Death and ClearAll release them. The dispatcher holds the attachments, so the two releasing
 * methods copy them into Refs before they detach, and then work from the copy.
 */
#include "combat/projectiles/EH_ProjectileAttachedToPosition.h"

#include <cmath>

#include "combat/projectiles/Projectile.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"
#include "engine/math/Quaternion.h"
#include "engine/pool/Despawner.h"
#include "engine/scene/Transform.h"
#include "framework/PoolExtension.h"

ENGINE_KIND(EH_ProjectileAttachedToPosition);

void EH_ProjectileAttachedToPosition::Birth(const engine::ParticleEventInfo& info) {
    // When set, requestTemplate replaces the pool entirely: a null from it ends the birth without
    // falling back to templateObject.
    engine::SceneObject* obj = requestTemplate ? requestTemplate()
                                               : PoolExtension::SpawnFromPool(templateObject.get(), "Bullet", 1);
    if (!obj) return;
    if (attachPosition) info.dispatcher->attach(info.particleId, *obj, offset, alignToTravel);
    // The position is set even without attachPosition, so an unattached object still starts at its
    // particle.
    obj->transform().position(info.dispatcher->particleToWorld(info.particle.position) + offset);
    if (OnSpawnObject) OnSpawnObject(obj, info.particleId);
}

void EH_ProjectileAttachedToPosition::Death(const engine::ParticleEventInfo& info) {
    std::vector<engine::Ref<engine::SceneObject>> attached;
    for (engine::SceneObject* o : info.dispatcher->attachments(info.particleId)) attached.emplace_back(o);
    if (attached.empty()) return;
    // Detaching comes first, so the projectiles are already let go by the particle when
    // DestroyObject runs.
    info.dispatcher->detach(info.particleId);
    for (auto& o : attached)
        if (o && o->activeSelf())
            if (auto* p = o->getComponent<Projectile>()) p->DestroyObject(false);
}

void EH_ProjectileAttachedToPosition::UpdateRotation2D(const engine::ParticleEventInfo& info) {
    for (engine::SceneObject* o : info.dispatcher->attachments(info.particleId)) {
        float angle = std::atan2(info.particle.velocity.y, info.particle.velocity.x) * 180.0f / 3.14159265358979f;
        // A negative x scale mirrors the object, so half a turn is added to keep it facing along
        // the flight: velocity (−1, 0) gives 180, then 360, which is no turn at all.
        if (o->transform().localScale().x < 0) angle += 180;
        o->transform().rotation(engine::Quaternion::euler(0, 0, angle));
    }
}

void EH_ProjectileAttachedToPosition::ClearAll() {
    auto* d = getComponent<engine::ParticleEventDispatcher>();
    if (!d) return;
    std::vector<engine::Ref<engine::SceneObject>> attached;
    for (engine::SceneObject* o : d->allAttachments()) attached.emplace_back(o);
    d->detachAll();
    for (auto& o : attached) {
        if (!o) continue;
        if (auto* despawner = o->getComponent<engine::Despawner>())
            despawner->despawn();
        else
            engine::Object::destroy(o.get());
    }
}

void EH_ProjectileAttachedToPosition::describe(engine::FieldList<EH_ProjectileAttachedToPosition>& f) {
    f.field("template", &EH_ProjectileAttachedToPosition::templateObject);
    f.field("offset", &EH_ProjectileAttachedToPosition::offset);
    f.field("alignToTravel", &EH_ProjectileAttachedToPosition::alignToTravel);
    f.field("attachPosition", &EH_ProjectileAttachedToPosition::attachPosition);
}

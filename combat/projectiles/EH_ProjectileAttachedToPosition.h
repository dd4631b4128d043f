#pragma once
// Turns particle births into projectile objects riding the particles, and particle deaths
// into the end of their projectiles. Lives on the dispatcher's object of a projectile
// emitter; its Birth and Death are registered by the projectile ability.

#include <functional>

#include "engine/math/Vector3.h"
#include "engine/particles/ParticleEventDispatcher.h"
#include "engine/scene/Component.h"

namespace engine {
class ObjectTemplate;
template <class T>
class FieldList;
}  // namespace engine

class EH_ProjectileAttachedToPosition : public engine::Component {
public:
    engine::Ref<engine::ObjectTemplate> templateObject;  // "template"
    engine::Vector3 offset;
    bool alignToTravel = true;
    bool attachPosition = true;
    std::function<void(engine::SceneObject*, int)> OnSpawnObject;
    std::function<engine::SceneObject*()> requestTemplate;

    void Birth(const engine::ParticleEventInfo& info);
    // The particle's active attachments end as projectiles (not from their lifetime).
    void Death(const engine::ParticleEventInfo& info);
    void UpdateRotation2D(const engine::ParticleEventInfo& info);
    // Every attached object is put back into its pool (or destroyed), then all let go.
    void ClearAll();

    static void describe(engine::FieldList<EH_ProjectileAttachedToPosition>& f);
};

#pragma once
// Steers every particle of its emitter toward its projectile's target point at a fixed turn
// rate, and stops it there. Registered with the dispatcher on this object when first
// active: a birth step and a per-frame step for every live particle. A particle without a
// target record, or whose target is lost, is killed.
//
// On reaching the point the particle stands still and loses `lostLifeTimeReachTarget`
// seconds of its lifetime once (not again on every later frame it stays there).

#include <memory>

#include "combat/projectiles/HomingPointData.h"
#include "engine/core/Signal.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleClientData.h"
#include "engine/particles/ParticleEventDispatcher.h"
#include "engine/scene/Component.h"

namespace engine {
template <class T>
class FieldList;
}

class EH_HomingTargetPoint : public engine::Component {
public:
    // Kept per particle under "Angle".
    struct ParticleRotateData final : engine::ParticleClientData {
        float angle = 0;
        bool reached = false;  // the lifetime loss of reaching the point was taken
    };

    engine::Particle workParticle;
    // Shared with the travel type that installed the handler.
    std::shared_ptr<HomingPointData> homingData = std::make_shared<HomingPointData>();
    float maxSpeed = 0;  // the highest speed seen; never lowered
    engine::Signal<const engine::ParticleEventInfo&> OnReachTarget;
    engine::Signal<engine::Vector3> OnReachTargetPoint;

    void Birth(const engine::ParticleEventInfo& info);
    void MoveToTarget(const engine::ParticleEventInfo& info);

    void onCreate() override;

    static void describe(engine::FieldList<EH_HomingTargetPoint>& f);
};

#pragma once
// Steers every particle of its emitter toward its projectile's target, turning at a rate
// that grows over the flight. Registered with the dispatcher on this object when first
// active: a birth step and a per-frame step for every live particle.
//
// The speed follows the angle a between the flight and the target direction:
//   m = maxSpeed × (1 + (1 − minSpeed) × (a / −180))
// full speed when flying straight at the target, minSpeed times it when flying away.
// A particle within one frame's travel of its target has reached it. Without a live target
// (status MISSING) a particle is killed, flies straight, or homes on the last point, by
// the settings.

#include <memory>

#include "combat/projectiles/HomingTargetData.h"
#include "engine/core/Signal.h"
#include "engine/particles/ParticleClientData.h"
#include "engine/particles/ParticleEventDispatcher.h"
#include "engine/scene/Component.h"

namespace engine {
template <class T>
class FieldList;
}

class EH_HomingTarget : public engine::Component {
public:
    // Kept per particle under "Angle".
    struct ParticleRotateData final : engine::ParticleClientData {
        float angle = 0;              // accumulated tracing angle
        float currentAngleSpeed = 0;  // degrees per second
    };

    engine::Particle workParticle;
    // Shared with the travel type that installed the handler.
    std::shared_ptr<HomingTargetData> homingData = std::make_shared<HomingTargetData>();
    float maxSpeed = 0;         // the highest speed seen; never lowered
    float currentDuration = 0;  // refresh countdown of the target point, per handler
    engine::Signal<const engine::ParticleEventInfo&> OnReachTarget;

    bool IsKillOnReachTarget() const { return isKillOnReachTarget_; }
    void IsKillOnReachTarget(bool value) { isKillOnReachTarget_ = value; }

    void Birth(const engine::ParticleEventInfo& info);
    void MoveToTarget(const engine::ParticleEventInfo& info);

    void onCreate() override;

    static void describe(engine::FieldList<EH_HomingTarget>& f);

private:
    bool isKillOnReachTarget_ = false;
};

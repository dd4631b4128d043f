#pragma once
// Steers the live particles of an interface particle system towards a target, turning each
// velocity by at most rotationSpeed degrees per second of real time (scaled over the
// particle's life by a curve) while keeping its speed; optionally turns each particle along
// its velocity and ends the particles that reach the target (raising onReachTargetEvent
// once per arrival). Nothing happens without a target.
//
// It steers the engine particle system on its object; positions are read in that system's
// simulation space. The engine draws nothing, so the interface particle renderer's scale
// (simulation units to canvas units) comes from whatever component on the object offers
// IUIParticleScale; without one the scale is 1. A zero scale skips the frame and a particle
// with no lifetime is left alone, instead of steering by NaN. Particles it ends die in the
// same frame's particle step, with their death events.

#include <vector>

#include "engine/core/Signal.h"
#include "engine/data/Fields.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

// The interface particle renderer: the scale from simulation units to the canvas.
class IUIParticleScale {
public:
    virtual ~IUIParticleScale() = default;
    virtual float scale() const = 0;
};

class ParticleHoming : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    float rotationSpeed = 200.0f;  // degrees per second
    engine::AnimationCurve rotateSpeedChangeOverLifeTime{{0.0f, 1.0f}, {1.0f, 1.0f}};
    bool killOnReachTarget = false;
    float factorDelta = 1.0f;  // not read
    float offsetRotation = 0.0f;
    bool rotateAlongVelocity = false;
    engine::WiredEvent<> onReachTargetEvent;
    engine::Ref<engine::ParticleSystem> particleSystem;
    std::vector<engine::Particle> particles;  // grown to the live count, never shrunk
    engine::Ref<IUIParticleScale> _uiParticle;  // a scale of 1 without one
    bool overlayCanvas = false;  // not read

    void onStart() override;
    void onUpdate() override;

    static void describe(engine::FieldList<ParticleHoming>& f);
};

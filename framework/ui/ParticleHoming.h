#pragma once
// Steers the live particles of an interface particle system towards a target, turning each
// velocity by at most rotationSpeed degrees per second of real time (scaled over the
// particle's life by a curve) while keeping its speed; optionally turns each particle along
// its velocity and ends the particles that reach the target (raising onReachTargetEvent
// once per arrival). Nothing happens without a target.
//
// The engine has no particle system for interface canvases, so this steers what it finds on
// its object behind two small interfaces: the particle buffer and the interface particle
// renderer's scale. A zero scale skips the frame and a particle with no lifetime is left
// alone, instead of steering by NaN.

#include <vector>

#include "engine/core/Signal.h"
#include "engine/data/Fields.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

struct HomingParticle {
    engine::Vector3 position;  // in the simulation space
    engine::Vector3 velocity;
    float remainingLifetime = 0.0f;
    float startLifetime = 0.0f;
    float rotation = 0.0f;  // degrees
};

// The live particles of the particle system on the object.
class IHomingParticleSystem {
public:
    virtual ~IHomingParticleSystem() = default;
    // Copies the live particles into out (grown when too small); returns their count.
    virtual int getParticles(std::vector<HomingParticle>& out) = 0;
    // Writes back the first `count` particles.
    virtual void setParticles(const std::vector<HomingParticle>& in, int count) = 0;
    virtual float simulationSpeed() const = 0;
};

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
    engine::Ref<IHomingParticleSystem> particleSystem;
    std::vector<HomingParticle> particles;
    engine::Ref<IUIParticleScale> _uiParticle;  // a scale of 1 without one
    bool overlayCanvas = false;  // not read

    void onStart() override;
    void onUpdate() override;

    static void describe(engine::FieldList<ParticleHoming>& f);
};

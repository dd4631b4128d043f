/*
 * Maps between an emitter's simulation space and the place where its particles are drawn, scaled
 * around the object's position. toSimulation undoes the scaling that drawnPosition applies, so the
 * two formulas must change together.
 */
#include "engine/ui/UIParticle.h"

#include "engine/math/Matrix4x4.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Transform.h"

namespace engine {

ParticleSystem* UIParticle::particleSystem() const { return getComponent<ParticleSystem>(); }

void UIParticle::setSprite(int slot, Sprite* value) {
    if (slot < 0) return;
    const size_t i = static_cast<size_t>(slot);
    // Growing leaves a gap of empty slots: setting slot 3 on a sheet of one makes four, with 1 and
    // 2 empty.
    if (i >= sprites.size()) sprites.resize(i + 1);
    sprites[i] = value;
}

Sprite* UIParticle::sprite(int slot) const {
    if (slot < 0 || static_cast<size_t>(slot) >= sprites.size()) return nullptr;
    return sprites[static_cast<size_t>(slot)].get();
}

Vector3 UIParticle::drawnPosition(const Particle& particle) const {
    const ParticleSystem* system = particleSystem();
    const Vector3 world = system ? system->toWorld(particle.position) : particle.position;
    const Vector3 origin = transform().position();
    return origin + (world - origin) * scale;
}

Vector3 UIParticle::toSimulation(const Vector3& world) const {
    const Vector3 origin = transform().position();
    if (scale == 0.0f) return origin;
    // With scale 2 and the origin at x = 10, a world x of 16 gives 10 + 6 * 0.5 = 13.
    const Vector3 unscaled = origin + (world - origin) * (1.0f / scale);
    const ParticleSystem* system = particleSystem();
    if (!system || system->main.simulationSpace == SimulationSpace::World) return unscaled;
    return transform().inverseTransformPoint(unscaled);
}

}  // namespace engine

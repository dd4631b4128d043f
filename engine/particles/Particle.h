#pragma once
// One live particle, as read from and written back to an emitter. Positions and velocities
// are in the emitter's simulation space. Writing a remaining lifetime of 0 (or less) kills
// the particle in the emitter's current or next step.

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float remainingLifetime = 0.0f;
    float startLifetime = 0.0f;
    float rotation = 0.0f;    // degrees about the view axis
    Vector3 rotation3D;       // Euler degrees
    float startSize = 1.0f;
    Color startColor = Color::white();
    // Unique within the world, never reused; read only (a write-back keeps the stored id).
    int id = 0;

    float speed() const { return velocity.magnitude(); }
    float age() const { return startLifetime - remainingLifetime; }
    bool alive() const { return remainingLifetime > 0.0f; }
};

}  // namespace engine

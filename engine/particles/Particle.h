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
    float startSize = 1.0f;
    Color startColor = Color::white();
    // Unique within the world, never reused; read only (a write-back keeps the stored id).
    int id = 0;

    float speed() const { return velocity.magnitude(); }
    float age() const { return startLifetime - remainingLifetime; }
    bool alive() const { return remainingLifetime > 0.0f; }

    // Euler degrees.
    Vector3 rotation3D() const { return facing_ ? lookEuler(rotation3D_) : rotation3D_; }
    void rotation3D(const Vector3& euler) {
        rotation3D_ = euler;
        facing_ = false;
    }
    // The look rotation along the direction, with world up. Steering faces particles at every
    // step and the angles are seldom read: the direction is kept and they are worked out when
    // read, the same bits as at once.
    void faceAlong(const Vector3& direction) {
        rotation3D_ = direction;
        facing_ = true;
    }
    // Euler degrees, each in [0, 360), of the rotation looking along v with world up.
    static Vector3 lookEuler(const Vector3& v);

private:
    Vector3 rotation3D_;  // the angles, or the direction faced while facing_
    bool facing_ = false;
};

}  // namespace engine

#pragma once
// Small vector steps shared by the per-particle steering handlers.

#include "engine/math/Vector3.h"
#include "engine/particles/Particle.h"

namespace ParticleSteering {

// v turned toward target by at most maxRadians, never past it; lengths are ignored.
engine::Vector3 RotateTowards(const engine::Vector3& v, const engine::Vector3& target, float maxRadians);

// Degrees between two vectors from the dot product; 0 when either is (nearly) zero.
float AngleBetween(const engine::Vector3& a, const engine::Vector3& b);

// Euler degrees, each in [0, 360), of the rotation looking along v with world up.
engine::Vector3 LookEuler(const engine::Vector3& v);

// Faces the particle along its velocity when it moves.
void FaceVelocity(engine::Particle& p);

inline void Kill(engine::Particle& p) { p.remainingLifetime = 0; }

// Distance on the ground plane (Y ignored on both).
float LevelDistance(const engine::Vector3& a, const engine::Vector3& b);

}  // namespace ParticleSteering

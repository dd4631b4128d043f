#pragma once
// Published on a projectile's particle under "Projectile".

#include "engine/particles/ParticleClientData.h"

struct ProjectileData : engine::ParticleClientData {
    float FactorSpeed = 1;
};

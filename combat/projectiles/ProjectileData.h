#pragma once
// Published on a projectile's particle under "Projectile".

#include "engine/particles/ParticleClientData.h"

struct ProjectileData final : engine::ParticleClientData {
    float FactorSpeed = 1;
};

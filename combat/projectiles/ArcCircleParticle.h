#pragma once
// Fans every burst of a projectile emitter over an arc centred on the emitter's forward
// direction, with stat-bound burst count and cycles. Lives on the ability object, beside its
// combat root; the emitter set-up record `ArcCircleSpawnConfig` adds it.
//
// UpdateData(), with n = `burstCountValue` read on the root's stats:
//   - burst 0 gets n particles when `burstCountBinding`, and `burstCycleValue` cycles when
//     `burstCycleBinding` (an emitter without bursts gets one first);
//   - the shape's arc becomes `angleSpread`, turned back by half its width when at least two
//     particles fly (rotation (90, -90, -angleSpread / 2)), else (90, -90, 0).
// The arc and rotation are written whether or not the count is bound.

#include "combat/projectiles/ArcCircleSpawnData.h"
#include "combat/projectiles/RPGParticle.h"

class ArcCircleParticle : public RPGParticle {
public:
    ArcCircleSpawnData data;

    // Binds the stat-bound values to the combat root's stat holder.
    void Initialization() override;
    void UpdateData() override;

    // The shape rotation that centres an arc of `angleSpread` degrees over `count` particles.
    static engine::Vector3 ArcRotation(double count, float angleSpread);

    static void describe(engine::FieldList<ArcCircleParticle>& f);
};

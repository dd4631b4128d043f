#pragma once
// Base of the node behaviours that write stat-bound settings into a projectile emitter.
// Burst writes go to burst 0; an emitter without bursts gets one first. Burst counts are
// whole numbers in 0..32767 (negative values count as 0); cycle counts are whole numbers of
// the int range (0 or less repeats for the whole emitter cycle, as the emitter reads it).

#include "combat/nodes/CombatNodeBehavior.h"
#include "data/stats/IUpdateData.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {
template <class T>
class FieldList;
}

class RPGParticle : public CombatNodeBehavior, public IUpdateData {
public:
    static constexpr int MaxBurstCount = 32767;

    engine::Ref<engine::ParticleSystem> _ps;

    // The cached emitter, else the one on this object (then cached).
    engine::ParticleSystem* PS();

    void BurstCount(double value);
    void BurstCycle(double value);
    void ShapeRadius(double value);
    void SpeedStart(double value);
    void Duration(double value);

    // Writes into an emitter's burst 0 (added when missing); shared with the set-up records.
    static void WriteBurstCount(engine::ParticleSystem& emitter, double value);
    static void WriteBurstCycle(engine::ParticleSystem& emitter, double value);

    static void describe(engine::FieldList<RPGParticle>& f);
};

#pragma once
// One burst of a projectile emitter, as the designer writes it; converted into the
// emitter's own burst when a pattern is applied.

#include "engine/particles/MinMaxCurve.h"
#include "engine/particles/ParticleSettings.h"

namespace engine {
template <class T>
class FieldList;
}

struct Burst {
    float m_Time = 0;                    // seconds after the emitter starts
    engine::MinMaxCurve m_Count{1.0f};   // particles emitted
    int m_RepeatCount = 1;               // cycles of the burst
    float m_RepeatInterval = 0.01f;      // seconds between cycles
    float m_InvProbability = 1;          // chance that the burst fires

    // Time, count, probability, cycle count and interval, in that order.
    engine::Burst ToEmitterBurst() const;

    static void describe(engine::FieldList<Burst>& f);
};

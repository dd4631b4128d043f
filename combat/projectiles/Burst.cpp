/*
 * Converts the designer's burst into the engine's type field by field, and names its fields for
 * the field list.
 */
#include "combat/projectiles/Burst.h"

#include "engine/data/Fields.h"

engine::Burst Burst::ToEmitterBurst() const {
    engine::Burst b;
    b.time = m_Time;
    b.count = m_Count;
    // Copied as it stands, not inverted: 0.25 here is a probability of 0.25.
    b.probability = m_InvProbability;
    b.cycleCount = m_RepeatCount;
    b.repeatInterval = m_RepeatInterval;
    return b;
}

void Burst::describe(engine::FieldList<Burst>& f) {
    f.field("m_Time", &Burst::m_Time);
    f.field("m_Count", &Burst::m_Count);
    f.field("m_RepeatCount", &Burst::m_RepeatCount);
    f.field("m_RepeatInterval", &Burst::m_RepeatInterval);
    f.field("m_InvProbability", &Burst::m_InvProbability);
}

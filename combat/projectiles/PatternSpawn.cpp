/*
 * Writes the configured bursts and shape onto an emitter, replacing the burst list it had, so
 * running Setup again on the same emitter does not pile bursts up.
 */
#include "combat/projectiles/PatternSpawn.h"

#include "engine/data/Fields.h"
#include "engine/particles/ParticleSystem.h"

void PatternSpawn::Setup(engine::ParticleSystem& emitter) const {
    // With the flag off, the values in shape stay unused.
    if (shapeModule)
        shape.Setup(emitter);
    else
        emitter.shape.enabled = false;
    std::vector<engine::Burst> bursts;
    bursts.reserve(burst.size());
    for (const Burst& b : burst) bursts.push_back(b.ToEmitterBurst());
    emitter.emission.bursts = std::move(bursts);
    emitter.emission.rateOverTime = engine::MinMaxCurve(0.0f);
    emitter.emission.rateOverDistance = engine::MinMaxCurve(0.0f);
}

void PatternSpawn::describe(engine::FieldList<PatternSpawn>& f) {
    f.field("burst", &PatternSpawn::burst);
    f.field("shapeModule", &PatternSpawn::shapeModule);
    f.field("shape", &PatternSpawn::shape);
}

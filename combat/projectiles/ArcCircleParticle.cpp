/*
 * Turns stat values into emitter settings: Initialization() binds the count and cycle values to
 * the combat root's stats, and UpdateData() evaluates them and writes bursts, arc and rotation to
 * the emitter. Without a combat root the stats pointer is null and is passed on as such.
 */
#include "combat/projectiles/ArcCircleParticle.h"

#include <cmath>

#include "combat/nodes/CombatRoot.h"
#include "data/stats/StatHolder.h"
#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"

ENGINE_KIND(ArcCircleParticle);

namespace {

IStatContainer* RootStats(ArcCircleParticle& behaviour) {
    ::CombatRoot* root = behaviour.CombatRoot();
    return root ? root->StatHolder() : nullptr;
}

}  // namespace

void ArcCircleParticle::Initialization() {
    IStatContainer* stats = RootStats(*this);
    data.burstCountValue = data.burstCountValue.Init(stats);
    data.burstCycleValue = data.burstCycleValue.Init(stats);
}

engine::Vector3 ArcCircleParticle::ArcRotation(double count, float angleSpread) {
    // Whole particles only; anything below two (NaN included) fans nothing.
    const double k = count >= 2 ? std::trunc(count) : 1;
    // One particle has no gaps, so the step is 0 and k - 1 never divides by zero. Five particles
    // over 90 degrees give a step of 22.5 and a turn of -0.5 * 4 * 22.5 = -45.
    const double step = k >= 2 ? angleSpread / (k - 1) : 0;
    return {90, -90, static_cast<float>(-0.5 * (k - 1) * step)};
}

void ArcCircleParticle::UpdateData() {
    IStatContainer* stats = RootStats(*this);
    const double n = data.burstCountValue.GetValue(stats);
    if (data.burstCountBinding) BurstCount(n);
    if (data.burstCycleBinding) BurstCycle(data.burstCycleValue.GetValue(stats));
    if (engine::ParticleSystem* ps = PS()) {
        ps->shape.rotation = ArcRotation(n, data.angleSpread);
        ps->shape.arc = data.angleSpread;
    }
}

void ArcCircleParticle::describe(engine::FieldList<ArcCircleParticle>& f) {
    f.base<RPGParticle>();
    f.field("data", &ArcCircleParticle::data);
}

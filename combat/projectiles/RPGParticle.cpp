/*
 * Writes numbers, typically worked out from stats, into a particle emitter. The instance setters
 * find the emitter through PS() and do nothing when there is none. Burst values pass through
 * conversions that make any double fit the integer field, then go in by reading burst 0, changing
 * the copy and storing it back.
 */
#include "combat/projectiles/RPGParticle.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "combat/projectiles/Burst.h"
#include "engine/data/Fields.h"

namespace {

// Returns a copy: a change reaches the emitter only through setBurst. The added burst guarantees
// that index 0 exists.
engine::Burst FirstBurst(engine::ParticleSystem& emitter) {
    if (emitter.emission.burstCount() == 0) emitter.emission.bursts.push_back(Burst{}.ToEmitterBurst());
    return emitter.emission.getBurst(0);
}

int WholeCount(double value) {
    // The negated test sends NaN to 0 along with zero and negative values.
    if (!(value > 0)) return 0;
    // Clamped before the cast, so the result also fits the int16_t fields: 2.9 gives 2, and 40000
    // gives 32767.
    return static_cast<int>(std::min(std::trunc(value), double(RPGParticle::MaxBurstCount)));
}

int WholeCycles(double value) {
    // NaN becomes a single cycle, as 0 would mean endless repeating.
    if (std::isnan(value)) return 1;
    const double whole = std::trunc(value);
    // The limits are tested while still a double, because casting an out-of-range value to int is
    // undefined.
    if (whole >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (whole <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(whole);
}

}  // namespace

engine::ParticleSystem* RPGParticle::PS() {
    // A failed lookup is not remembered, so an emitter added later is still found.
    if (!_ps) _ps = getComponent<engine::ParticleSystem>();
    return _ps.get();
}

void RPGParticle::WriteBurstCount(engine::ParticleSystem& emitter, double value) {
    engine::Burst b = FirstBurst(emitter);
    const int n = WholeCount(value);
    b.count = engine::MinMaxCurve(static_cast<float>(n));
    // Minimum and maximum both take the curve's constant, leaving no random spread in the count.
    b.minCount(static_cast<int16_t>(n));
    b.maxCount(static_cast<int16_t>(n));
    emitter.emission.setBurst(0, b);
}

void RPGParticle::WriteBurstCycle(engine::ParticleSystem& emitter, double value) {
    engine::Burst b = FirstBurst(emitter);
    b.cycleCount = WholeCycles(value);
    emitter.emission.setBurst(0, b);
}

void RPGParticle::BurstCount(double value) {
    if (auto* ps = PS()) WriteBurstCount(*ps, value);
}

void RPGParticle::BurstCycle(double value) {
    if (auto* ps = PS()) WriteBurstCycle(*ps, value);
}

void RPGParticle::ShapeRadius(double value) {
    if (auto* ps = PS()) ps->shape.radius = static_cast<float>(value);
}

void RPGParticle::SpeedStart(double value) {
    if (auto* ps = PS()) ps->main.startSpeed = engine::MinMaxCurve(static_cast<float>(value));
}

void RPGParticle::Duration(double value) {
    if (auto* ps = PS()) ps->main.duration = static_cast<float>(value);
}

void RPGParticle::describe(engine::FieldList<RPGParticle>& f) { f.field("_ps", &RPGParticle::_ps); }

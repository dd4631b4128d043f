/*
 * Turns a particle's place in its burst and the emitter's cycle time into a start point and
 * direction, and gives bounds-checked access to the burst list. Sampling first gets a fraction
 * along the arc or edge from placement, builds point and direction in the shape's own frame, then
 * applies scale, rotation and position. No state is kept between samples; how many Random draws
 * one takes depends on shape and mode.
 */
#include "engine/particles/ParticleSettings.h"

#include <cmath>
#include <string>

#include "engine/core/Error.h"
#include "engine/core/Random.h"
#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"

namespace engine {

Burst EmissionModule::getBurst(int index) const {
    if (index < 0 || index >= burstCount()) throw IndexOutOfRange("burst " + std::to_string(index));
    return bursts[static_cast<size_t>(index)];
}

void EmissionModule::setBurst(int index, const Burst& burst) {
    if (index < 0 || index >= burstCount()) throw IndexOutOfRange("burst " + std::to_string(index));
    bursts[static_cast<size_t>(index)] = burst;
}

namespace {

// Place along an arc or segment, 0..1.
float placement(ArcMode mode, float spread, const MinMaxCurve& speed, float closedArc, int index, int count, float time,
                float normalizedTime) {
    float f = 0.0f;
    switch (mode) {
        case ArcMode::Random: f = Random::value(); break;
        case ArcMode::Loop: {
            const float x = time * speed.evaluate(normalizedTime);
            f = x - std::floor(x);
            break;
        }
        case ArcMode::PingPong: f = math::pingPong(time * speed.evaluate(normalizedTime), 1.0f); break;
        case ArcMode::BurstSpread:
            // A lone particle sits at the start; on an open arc this also avoids dividing by zero.
            if (count <= 1) return 0.0f;
            return closedArc ? float(index) / float(count) : float(index) / float(count - 1);
    }
    // Snaps down: spread 0.25 turns 0.6 into 0.5. The small term keeps a value rounded just under
    // a multiple from losing a whole step.
    if (spread > 0.0f) f = std::floor(f / spread + 1e-5f) * spread;
    return f;
}

}  // namespace

void ShapeModule::sample(int index, int count, float time, float normalizedTime, Vector3& point, Vector3& direction) const {
    if (!enabled) {
        point = Vector3::zero();
        direction = Vector3::forward();
        return;
    }
    Vector3 p, d;
    if (shapeType == ShapeType::SingleSidedEdge) {
        const float s = placement(radiusMode, radiusSpread, radiusSpeed, false, index, count, time, normalizedTime);
        p = Vector3(radius * (2.0f * s - 1.0f), 0.0f, 0.0f);
        d = Vector3::up();
    } else {
        const bool closed = arc >= 360.0f;
        const float theta = arc * placement(arcMode, arcSpread, arcSpeed, closed, index, count, time, normalizedTime) * math::Deg2Rad;
        float rho = 1.0f;  // fraction of the radius
        const float thickness = math::clamp01(radiusThickness);
        // Otherwise rho stays 1 without a draw, so a cone of radius 0 emits at its full angle from
        // one point.
        if (thickness > 0.0f && radius > 0.0f) {
            const float inner = 1.0f - thickness;
            rho = std::sqrt(inner * inner + (1.0f - inner * inner) * Random::value());  // even over the ring's area
        }
        const float c = std::cos(theta), s = std::sin(theta);
        p = Vector3(c * rho * radius, s * rho * radius, 0.0f);
        if (shapeType == ShapeType::Circle) {
            d = Vector3(c, s, 0.0f);
        } else {
            // Tilt grows with distance from the centre: angle 25 at rho 0.5 gives 12.5 degrees.
            const float tilt = math::clamp(angle, 0.0f, 90.0f) * rho * math::Deg2Rad;
            d = Vector3(std::sin(tilt) * c, std::sin(tilt) * s, std::cos(tilt));
            if (shapeType == ShapeType::ConeVolume) p += d * (length * Random::value());
        }
    }
    const Quaternion q = Quaternion::euler(rotation);
    point = position + q * Vector3::scale(scale, p);
    const Vector3 scaled = q * Vector3::scale(scale, d);
    // A zero scale on the direction's only axis leaves nothing to normalize, so the unscaled
    // direction is used.
    direction = scaled.sqrMagnitude() > 1e-12f ? scaled.normalized() : q * d;
}

}  // namespace engine

#pragma once
// Axis-aligned 3D box stored as center and extents (half the size). Boundaries are inclusive.

#include "engine/math/Vector3.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    // Note: extents, not size. Use fromCenterSize for the full size.
    constexpr Bounds(const Vector3& center_, const Vector3& extents_) : center(center_), extents(extents_) {}
    static Bounds fromCenterSize(const Vector3& center, const Vector3& size) { return {center, size * 0.5f}; }
    static Bounds fromMinMax(const Vector3& min, const Vector3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void setMinMax(const Vector3& min, const Vector3& max) { *this = fromMinMax(min, max); }

    bool contains(const Vector3& p) const {
        const Vector3 lo = min();
        const Vector3 hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // Touching faces count as intersecting.
    bool intersects(const Bounds& o) const {
        const Vector3 lo = min(), hi = max(), olo = o.min(), ohi = o.max();
        return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z && hi.z >= olo.z;
    }

    // Grows the box just enough to hold the point or box.
    void encapsulate(const Vector3& point) { setMinMax(Vector3::min(min(), point), Vector3::max(max(), point)); }
    void encapsulate(const Bounds& o) { setMinMax(Vector3::min(min(), o.min()), Vector3::max(max(), o.max())); }
    // Grows the size (not the extents) by amount on every axis.
    void expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
    void expand(const Vector3& amount) { extents += amount * 0.5f; }

    // The point of the box nearest to p; p itself when inside.
    Vector3 closestPoint(const Vector3& p) const { return Vector3::max(min(), Vector3::min(p, max())); }
    // Squared distance from p to the box; 0 inside.
    float sqrDistance(const Vector3& p) const { return (closestPoint(p) - p).sqrMagnitude(); }

    bool operator==(const Bounds&) const = default;
};

}  // namespace engine

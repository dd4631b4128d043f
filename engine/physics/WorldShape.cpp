/*
 * Answers questions about spheres, oriented boxes and capsules already placed in world space:
 * enclosing bounds, nearest point, overlap and ray hit. The factories fill in the fields their
 * kind uses, and the queries branch on the kind before reading them. Overlap mostly comes down to
 * the squared distance between two cores (point, segment or box) compared with a squared radius,
 * which avoids square roots; two boxes go through separating axes instead. The helpers rely on box
 * axes that are unit length and perpendicular, and rays rely on a unit direction.
 */
#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

Vector3 closestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    const float len2 = ab.sqrMagnitude();
    // A segment of almost no length counts as the point a, which keeps the division below away
    // from zero.
    if (len2 <= 1e-12f) return a;
    // The projection is a fraction of the segment, clamped to its ends: for a = (0,0,0), b =
    // (4,0,0) and p = (6,1,0) it is 24/16 = 1.5, clamped to 1, which gives b.
    return a + ab * clampf(Vector3::dot(p - a, ab) / len2, 0.0f, 1.0f);
}

// Clamps p's offset along each box axis separately, which is only right for perpendicular unit
// axes and half extents of zero or more. A point inside is clamped nowhere and comes back as
// itself, up to rounding, so its distance is zero.
Vector3 closestOnBox(const WorldShape& box, const Vector3& p) {
    const Vector3 d = p - box.center;
    Vector3 q = box.center;
    for (int i = 0; i < 3; ++i) {
        const float h = box.halfExtents[i];
        q += box.axes[i] * clampf(Vector3::dot(d, box.axes[i]), -h, h);
    }
    return q;
}

// Squared distance between segments p1-q1 and p2-q2 (closest points by clamped parameters).
float segmentSegmentSqr(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2) {
    const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = d1.sqrMagnitude(), e = d2.sqrMagnitude(), f = Vector3::dot(d2, r);
    float s = 0.0f, t = 0.0f;
    constexpr float eps = 1e-12f;
    // Segments shorter than eps are handled as points first, because a and e are divisors further
    // down.
    if (a <= eps && e <= eps) return r.sqrMagnitude();
    if (a <= eps) {
        t = clampf(f / e, 0.0f, 1.0f);
    } else {
        const float c = Vector3::dot(d1, r);
        if (e <= eps) {
            s = clampf(-c / a, 0.0f, 1.0f);
        } else {
            const float b = Vector3::dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel segments make denom vanish and have no single closest pair, so s starts at
            // 0 and t follows from it.
            s = denom > eps ? clampf((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            // The best t for this s on the endless second line. If it falls off the segment, t is
            // pinned to that end and s must be worked out again for that fixed point, or the pair
            // would no longer be the closest.
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = clampf(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = clampf((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).sqrMagnitude();
}

// Distance from a point on the segment to the box is convex along the segment, so a golden
// section search finds its minimum.
float segmentBoxSqr(const Vector3& a, const Vector3& b, const WorldShape& box) {
    auto f = [&](float t) {
        const Vector3 p = a + (b - a) * t;
        return (closestOnBox(box, p) - p).sqrMagnitude();
    };
    // The inverse golden ratio, for which g * g = 1 - g: when the interval shrinks, one inner
    // point lands where the other is needed, so each round evaluates f only once.
    constexpr float g = 0.6180339887f;
    float lo = 0.0f, hi = 1.0f;
    float x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
    float f1 = f(x1), f2 = f(x2);
    // Each round keeps about 0.618 of the interval, so 32 rounds leave roughly 2e-7 of the
    // segment.
    for (int i = 0; i < 32; ++i) {
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - g * (hi - lo);
            f1 = f(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + g * (hi - lo);
            f2 = f(x2);
        }
    }
    // The search only closes in on an end without sampling it, so both ends are evaluated here as
    // well.
    return std::min({f(0.0f), f(1.0f), f1, f2});
}

// Separating-axis test for two oriented boxes.
bool boxBox(const WorldShape& A, const WorldShape& B) {
    float R[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = Vector3::dot(A.axes[i], B.axes[j]);
            // The small addition covers nearly parallel edges, whose cross product is close to
            // zero: without it, rounding could report a separation that is not there. It tips near
            // misses towards overlap.
            absR[i][j] = std::fabs(R[i][j]) + 1e-6f;
        }
    const Vector3 d = B.center - A.center;
    const float t[3] = {Vector3::dot(d, A.axes[0]), Vector3::dot(d, A.axes[1]), Vector3::dot(d, A.axes[2])};
    const Vector3& a = A.halfExtents;
    const Vector3& b = B.halfExtents;
    // The face directions of A: the boxes are apart if the centre offset along one exceeds the sum
    // of both boxes' reach along it.
    for (int i = 0; i < 3; ++i) {
        const float ra = a[i];
        const float rb = b.x * absR[i][0] + b.y * absR[i][1] + b.z * absR[i][2];
        if (std::fabs(t[i]) > ra + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = a.x * absR[0][j] + a.y * absR[1][j] + a.z * absR[2][j];
        const float rb = b[j];
        // t is held in A's frame, so R carries the offset over to B's axis j.
        const float tj = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
        if (std::fabs(tj) > ra + rb) return false;
    }
    // The nine cross products of an edge of A with an edge of B. They are not unit length, but the
    // offset and both reaches scale alike, so the comparison still holds.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = a[i1] * absR[i2][j] + a[i2] * absR[i1][j];
            const float rb = b[j1] * absR[i][j2] + b[j2] * absR[i][j1];
            const float tl = t[i2] * R[i1][j] - t[i1] * R[i2][j];
            if (std::fabs(tl) > ra + rb) return false;
        }
    }
    return true;
}

// Solves |m + t * d| = r for the nearer root, with d of unit length so that the squared term has
// factor 1. From (0,0,-5) along +z to a unit sphere at the origin, b = -5, cc = 24 and disc = 1,
// so t = 4. t is written only on a hit.
bool raySphere(const Vector3& o, const Vector3& d, const Vector3& c, float r, float& t) {
    const Vector3 m = o - c;
    const float b = Vector3::dot(m, d);
    const float cc = m.sqrMagnitude() - r * r;
    if (cc <= 0.0f) return false;  // starts inside
    // The origin is outside and the ray leads away from the centre.
    if (b > 0.0f) return false;
    const float disc = b * b - cc;
    if (disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    return true;
}

}  // namespace

WorldShape WorldShape::sphere(const Vector3& center, float radius) {
    WorldShape s;
    s.kind = Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

WorldShape WorldShape::box(const Vector3& center, const Vector3 axes[3], const Vector3& halfExtents) {
    WorldShape s;
    s.kind = Kind::Box;
    s.center = center;
    for (int i = 0; i < 3; ++i) s.axes[i] = axes[i];
    s.halfExtents = halfExtents;
    return s;
}

WorldShape WorldShape::capsule(const Vector3& a, const Vector3& b, float radius) {
    WorldShape s;
    s.kind = Kind::Capsule;
    s.segmentA = a;
    s.segmentB = b;
    s.center = (a + b) * 0.5f;
    s.radius = radius;
    return s;
}

Bounds WorldShape::bounds() const {
    switch (kind) {
        case Kind::Sphere: return Bounds(center, Vector3(radius, radius, radius));
        case Kind::Capsule: {
            const Vector3 r(radius, radius, radius);
            return Bounds::fromMinMax(Vector3::min(segmentA, segmentB) - r, Vector3::max(segmentA, segmentB) + r);
        }
        case Kind::Box: {
            Vector3 e;
            for (int i = 0; i < 3; ++i) {
                // Each box axis adds its absolute reach in x, y and z. Half extents (2,1,1) turned
                // 45 degrees about z reach (2 + 1) * 0.707, about 2.12, in x.
                e.x += std::fabs(axes[i].x) * halfExtents[i];
                e.y += std::fabs(axes[i].y) * halfExtents[i];
                e.z += std::fabs(axes[i].z) * halfExtents[i];
            }
            return Bounds(center, e);
        }
    }
    return {};
}

Vector3 WorldShape::closestPoint(const Vector3& p) const {
    switch (kind) {
        case Kind::Sphere: {
            const Vector3 d = p - center;
            const float len = d.magnitude();
            // Testing the length first also keeps a point exactly at the centre from dividing by
            // zero.
            return len <= radius ? p : center + d * (radius / len);
        }
        case Kind::Capsule: {
            // From the nearest core point on, a capsule behaves like a sphere around that point.
            const Vector3 c = closestOnSegment(p, segmentA, segmentB);
            const Vector3 d = p - c;
            const float len = d.magnitude();
            return len <= radius ? p : c + d * (radius / len);
        }
        case Kind::Box: return closestOnBox(*this, p);
    }
    return p;
}

bool WorldShape::overlap(const WorldShape& a, const WorldShape& b) {
    using K = Kind;
    if (a.kind == K::Sphere && b.kind == K::Sphere) {
        const float r = a.radius + b.radius;
        // Radii 1 and 2 with centres 3 apart give 9 <= 9, so touching counts.
        return (a.center - b.center).sqrMagnitude() <= r * r;
    }
    if (a.kind == K::Box && b.kind == K::Box) return boxBox(a, b);
    // Two boxes were settled above, so the swapped call cannot swap back again.
    if (a.kind == K::Box) return overlap(b, a);  // box second from here on
    if (a.kind == K::Sphere && b.kind == K::Box) {
        return (closestOnBox(b, a.center) - a.center).sqrMagnitude() <= a.radius * a.radius;
    }
    if (a.kind == K::Capsule && b.kind == K::Box) {
        return segmentBoxSqr(a.segmentA, a.segmentB, b) <= a.radius * a.radius;
    }
    if (a.kind == K::Sphere && b.kind == K::Capsule) {
        const float r = a.radius + b.radius;
        return (closestOnSegment(a.center, b.segmentA, b.segmentB) - a.center).sqrMagnitude() <= r * r;
    }
    if (a.kind == K::Capsule && b.kind == K::Sphere) return overlap(b, a);
    const float r = a.radius + b.radius;  // capsule and capsule
    return segmentSegmentSqr(a.segmentA, a.segmentB, b.segmentA, b.segmentB) <= r * r;
}

// distance and normal are written only on a hit; after a miss they keep the caller's values.
bool WorldShape::raycast(const Vector3& o, const Vector3& d, float maxDistance, float& distance, Vector3& normal) const {
    float t = 0.0f;
    switch (kind) {
        case Kind::Sphere:
            if (!raySphere(o, d, center, radius, t) || t > maxDistance) return false;
            distance = t;
            normal = (o + d * t - center).normalized();
            return true;
        case Kind::Box: {
            const Vector3 rel = o - center;
            // The ray is narrowed to the stretch that lies within all three pairs of faces; it
            // starts as 0 to maxDistance, so nothing behind the origin or too far away can count.
            float tmin = 0.0f, tmax = maxDistance;
            int hitAxis = -1;
            float hitSign = 0.0f;
            bool inside = true;
            for (int i = 0; i < 3; ++i) {
                const float p = Vector3::dot(rel, axes[i]);
                const float dir = Vector3::dot(d, axes[i]);
                const float h = halfExtents[i];
                if (p < -h || p > h) inside = false;
                // A ray parallel to a pair of faces never crosses them: it misses if it starts
                // outside them, otherwise they set no limit.
                if (std::fabs(dir) < 1e-8f) {
                    if (p < -h || p > h) return false;
                    continue;
                }
                float t1 = (-h - p) / dir, t2 = (h - p) / dir;
                float sign = -1.0f;
                // A ray running against the axis enters through the +h face, so the normal's sign
                // flips. With p = 5, h = 1 and dir = -1 the crossings are 6 and 4, swapped so that
                // entry is at 4.
                if (t1 > t2) {
                    std::swap(t1, t2);
                    sign = 1.0f;
                }
                if (t1 > tmin) {
                    tmin = t1;
                    hitAxis = i;
                    hitSign = sign;
                }
                tmax = std::min(tmax, t2);
                if (tmin > tmax) return false;
            }
            if (inside || hitAxis < 0) return false;
            distance = tmin;
            normal = axes[hitAxis] * hitSign;
            return true;
        }
        case Kind::Capsule: {
            // Checked for the whole capsule first: an origin in the middle part can lie outside
            // both cap spheres and would otherwise hit one from within.
            if ((closestOnSegment(o, segmentA, segmentB) - o).sqrMagnitude() <= radius * radius) return false;
            // Starting at maxDistance lets one comparison enforce both the range and the nearest
            // hit.
            float best = maxDistance;
            bool hit = false;
            Vector3 bestNormal;
            for (const Vector3& cap : {segmentA, segmentB})
                if (raySphere(o, d, cap, radius, t) && t <= best) {
                    best = t;
                    hit = true;
                    bestNormal = (o + d * t - cap).normalized();
                }
            // Side of the cylinder between the caps.
            const Vector3 axis = segmentB - segmentA;
            const float len = axis.magnitude();
            if (len > 1e-6f) {
                const Vector3 u = axis / len;
                const Vector3 m = o - segmentA;
                // Removing the part along the axis from direction and origin leaves a ray against
                // a circle in the plane across it.
                const Vector3 dp = d - u * Vector3::dot(d, u);
                const Vector3 mp = m - u * Vector3::dot(m, u);
                const float a = dp.sqrMagnitude();
                const float b = Vector3::dot(dp, mp);
                const float c = mp.sqrMagnitude() - radius * radius;
                const float disc = b * b - a * c;
                // With a near zero the ray runs along the axis and can only enter through a cap.
                if (a > 1e-12f && disc >= 0.0f) {
                    const float tc = (-b - std::sqrt(disc)) / a;
                    const float along = Vector3::dot(m + d * tc, u);
                    // The endless cylinder counts only between the two core ends; beyond them the
                    // cap spheres decide.
                    if (tc >= 0.0f && tc <= best && along >= 0.0f && along <= len) {
                        best = tc;
                        hit = true;
                        const Vector3 p = o + d * tc;
                        bestNormal = (p - (segmentA + u * along)).normalized();
                    }
                }
            }
            if (!hit) return false;
            distance = best;
            normal = bestNormal;
            return true;
        }
    }
    return false;
}

}  // namespace engine

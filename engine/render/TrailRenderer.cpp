/*
 * Samples the object's world position in the late hook and keeps the points oldest first; the
 * bounds are worked out from them on request.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Error.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

Vector3 TrailRenderer::getPosition(int index) const {
    if (index < 0 || index >= positionCount()) throw IndexOutOfRange("trail position index out of range");
    return points_[static_cast<size_t>(index)].position;
}

void TrailRenderer::onLateUpdate() {
    const double now = Time::time();
    if (time <= 0.0f) {
        points_.clear();
        return;
    }
    // Runs before the emitting check, so a trail that has stopped emitting still loses its old
    // points.
    std::erase_if(points_, [&](const Point& p) { return now - p.born > time; });
    if (!emitting) return;
    const Vector3 here = transform().position();
    // Distance counts from the last kept point, not the last frame, so slow movement adds up: at
    // 0.1, straight steps of 0.04 record on the third.
    if (points_.empty() || Vector3::distance(points_.back().position, here) >= minVertexDistance)
        points_.push_back({here, now});
}

Bounds TrailRenderer::localBounds() const {
    if (points_.empty()) return {};
    const Vector3 origin = transform().position();
    Bounds b(points_.front().position - origin, Vector3::zero());
    for (const Point& p : points_) b.encapsulate(p.position - origin);
    return b;
}

}  // namespace engine

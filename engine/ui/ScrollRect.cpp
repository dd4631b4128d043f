/*
 * Moves a content rectangle within a view and holds it to the view's edges. onBeginDrag records
 * where the drag started and onDrag places the content from there; onLateUpdate samples the
 * velocity while the drag lasts, then spends it on gliding or pulls the content back. They measure
 * with bounds and calculateOffset in the view's space. Moves, including those of the normalised
 * setter, end in setContentPosition, which holds disabled axes still and raises onValueChanged.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return getComponent<RectTransform>();
}

void ScrollRect::bounds(Vector2& cmin, Vector2& cmax, Vector2& vmin, Vector2& vmax) const {
    RectTransform* view = viewRect();
    RectTransform* c = content.get();
    const Rect vr = view ? view->rect() : Rect();
    vmin = vr.position();
    vmax = {vr.xMax(), vr.yMax()};
    // With nothing to measure, the content edges equal the view's, so offsets and scroll room come
    // out as zero.
    if (!c || !view) {
        cmin = vmin;
        cmax = vmax;
        return;
    }
    const auto corners = c->worldCorners();
    // All four corners are compared because rotated content has no fixed lowest or highest corner;
    // the result is its upright box in the view's space.
    cmin = cmax = Vector2(view->transform().inverseTransformPoint(corners[0]));
    for (const auto& w : corners) {
        const Vector2 p(view->transform().inverseTransformPoint(w));
        cmin = Vector2::min(cmin, p);
        cmax = Vector2::max(cmax, p);
    }
}

// Tests the content as if it had already moved by delta. With a view from -50 to 50 and content
// from -60 to 140, a delta of 30 gives -30 to 170; the gap at the low edge makes the offset -20.
Vector2 ScrollRect::calculateOffset(const Vector2& delta) const {
    Vector2 cmin, cmax, vmin, vmax;
    bounds(cmin, cmax, vmin, vmax);
    cmin += delta;
    cmax += delta;
    Vector2 offset;
    for (int a = 0; a < 2; ++a) {
        if ((a == 0 && !horizontal) || (a == 1 && !vertical)) continue;
        // Content smaller than the view rests at its top (vertical) or left edge.
        if (cmax[a] - cmin[a] <= vmax[a] - vmin[a]) {
            offset[a] = a == 0 ? vmin[a] - cmin[a] : vmax[a] - cmax[a];
            continue;
        }
        if (cmin[a] > vmin[a]) offset[a] = vmin[a] - cmin[a];
        else if (cmax[a] < vmax[a]) offset[a] = vmax[a] - cmax[a];
    }
    return offset;
}

void ScrollRect::setContentPosition(Vector2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    const Vector2 old = c->anchoredPosition();
    if (!horizontal) position.x = old.x;
    if (!vertical) position.y = old.y;
    // An unchanged position returns before the signal, so content at rest does not notify
    // listeners each frame.
    if (position == old) return;
    c->anchoredPosition(position);
    onValueChanged.invoke(normalizedPosition());
}

Vector2 ScrollRect::normalizedPosition() const {
    Vector2 cmin, cmax, vmin, vmax;
    bounds(cmin, cmax, vmin, vmax);
    Vector2 out;
    for (int a = 0; a < 2; ++a) {
        const float room = (cmax[a] - cmin[a]) - (vmax[a] - vmin[a]);
        // Room is how much longer the content is than the view. Content from -100 to 200 in a view
        // from -50 to 50 has room 200 and gives (-50 + 100) / 200 = 0.25. Content that fits has no
        // range, so it reports only 0 or 1.
        out[a] = room <= 0.0f ? (vmin[a] > cmin[a] ? 1.0f : 0.0f) : (vmin[a] - cmin[a]) / room;
    }
    return out;
}

void ScrollRect::normalizedPosition(const Vector2& v) {
    RectTransform* c = content.get();
    if (!c) return;
    Vector2 cmin, cmax, vmin, vmax;
    bounds(cmin, cmax, vmin, vmax);
    Vector2 pos = c->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
        const float room = (cmax[a] - cmin[a]) - (vmax[a] - vmin[a]);
        if (room <= 0.0f) continue;
        // Inverse of the getter: in a view starting at -50 with room 200, a value of 0.25 puts the
        // content's low edge at -100. The shift is measured in the view's space but added to the
        // anchored position, so both need the same scale and orientation.
        const float wantMin = vmin[a] - v[a] * room;
        pos[a] += wantMin - cmin[a];
    }
    setContentPosition(pos);
}

// The other axis is passed its current value, which works out to no shift there.
void ScrollRect::horizontalNormalizedPosition(float v) { normalizedPosition({v, verticalNormalizedPosition()}); }
void ScrollRect::verticalNormalizedPosition(float v) { normalizedPosition({horizontalNormalizedPosition(), v}); }

// Drops leftover glide so that it is not blended into the next drag's velocity.
void ScrollRect::onInitializePotentialDrag(PointerEventData&) { velocity_ = Vector2::zero(); }

void ScrollRect::onBeginDrag(PointerEventData& e) {
    RectTransform* view = viewRect();
    if (!view || !content) return;
    RectTransformUtility::screenPointToLocalPointInRectangle(*view, e.position, e.pressEventCamera(), pointerStartLocal_);
    contentStart_ = content->anchoredPosition();
    previousPosition_ = contentStart_;
    dragging_ = true;
}

void ScrollRect::onDrag(PointerEventData& e) {
    RectTransform* view = viewRect();
    if (!dragging_ || !view || !content) return;
    Vector2 local;
    if (!RectTransformUtility::screenPointToLocalPointInRectangle(*view, e.position, e.pressEventCamera(), local)) return;
    // Placed from the drag's start rather than the last event, so edge corrections do not add up.
    // The pointer is measured in the view's space, which stays put while the content moves.
    Vector2 position = contentStart_ + (local - pointerStartLocal_);
    // bounds sees the content where it stands now, hence the difference between the proposed and
    // the current position.
    const Vector2 offset = calculateOffset(position - content->anchoredPosition());
    if (movementType == MovementType::Clamped) {
        position += offset;
    } else if (movementType == MovementType::Elastic) {
        // Past the edge the content follows the finger less and less.
        Vector2 cmin, cmax, vmin, vmax;
        bounds(cmin, cmax, vmin, vmax);
        for (int a = 0; a < 2; ++a) {
            if (offset[a] == 0.0f) continue;
            const float viewSize = vmax[a] - vmin[a];
            const float over = -offset[a];
            // Subtracting over gives the edge position; the damped overshoot is then added. In a
            // view of 100, dragging 100 past the edge shows 100 × (1 - 1 / 1.55), about 35, and
            // the overshoot stays below the view size.
            position[a] = position[a] - over + (1.0f - 1.0f / (std::fabs(over) * 0.55f / viewSize + 1.0f)) * viewSize * math::sign(over);
        }
    }
    setContentPosition(position);
}

void ScrollRect::onEndDrag(PointerEventData&) { dragging_ = false; }

// Ends the drag and the glide, so the view is at rest when enabled again.
void ScrollRect::onDisable() {
    dragging_ = false;
    velocity_ = Vector2::zero();
}

void ScrollRect::onLateUpdate() {
    RectTransform* c = content.get();
    const float dt = Time::unscaledDeltaTime();
    // A zero time step would divide by zero in the velocity below.
    if (!c || dt <= 0.0f) return;
    Vector2 position = c->anchoredPosition();
    if (dragging_) {
        if (inertia) {
            const Vector2 frameVelocity = (position - previousPosition_) / dt;
            // Blends in part of each frame's speed, a fifth at dt = 0.02, which evens out jitter
            // and lets the velocity fade when the pointer is held still before release.
            velocity_ = Vector2::lerp(velocity_, frameVelocity, dt * 10.0f);
        }
        previousPosition_ = position;
        return;
    }
    const Vector2 offset = calculateOffset(Vector2::zero());
    for (int a = 0; a < 2; ++a) {
        if (movementType == MovementType::Elastic && offset[a] != 0.0f) {
            // Critically damped pull back to the edge over about `elasticity` seconds.
            const float k = 1.0f - std::exp(-dt * 4.0f / std::max(elasticity, 1e-3f));
            // With elasticity 0.1 and dt 0.025, k is 1 - e^-1, about 0.63; after 0.1 seconds under
            // 2% of the gap remains. Clearing the velocity keeps the glide from fighting the pull.
            position[a] += offset[a] * k;
            velocity_[a] = 0.0f;
        } else if (inertia) {
            // The power makes decay independent of frame rate: at 0.135, a speed of 1000 falls to
            // 135 after one second. Speeds below 1 are cut to zero so the glide ends.
            velocity_[a] *= std::pow(decelerationRate, dt);
            if (std::fabs(velocity_[a]) < 1.0f) velocity_[a] = 0.0f;
            position[a] += velocity_[a] * dt;
        } else {
            velocity_[a] = 0.0f;
        }
    }
    if (movementType == MovementType::Clamped) {
        // Corrects the proposed position before it is applied, so the overshoot is not shown. It
        // runs without inertia too, which brings content back after a resize.
        const Vector2 clampOffset = calculateOffset(position - c->anchoredPosition());
        position += clampOffset;
        for (int a = 0; a < 2; ++a)
            if (clampOffset[a] != 0.0f) velocity_[a] = 0.0f;
    }
    setContentPosition(position);
    // Read back because setContentPosition may have kept an axis unchanged.
    previousPosition_ = c->anchoredPosition();
}

}  // namespace engine

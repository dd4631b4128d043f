/*
 * Derives a rectangle from its parent's rectangle, its anchors, size delta and pivot, while its
 * place is stored only as the Transform's local position. The anchored position is therefore
 * computed on each read, and changing an anchor, pivot or size would alter it here and in the
 * rectangles below. The setters for those values go through keepingDescendants, which reads the
 * anchored positions first and writes them back afterwards. Enabling or disabling a rectangle asks
 * the parent's layout to run again.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    if (!p) return nullptr;
    // The cache counts only while the parent is the same and its rectangle still exists. A missing
    // rectangle is looked up again each time, so one added to the parent later is found.
    if (p == cachedParent_)
        if (RectTransform* r = cachedParentRect_.get()) return r;
    RectTransform* r = p->sceneObject().getComponent<RectTransform>();
    cachedParent_ = p;
    cachedParentRect_.reset(r);
    return r;
}

Rect RectTransform::parentRectangle() const {
    RectTransform* p = parentRect();
    return p ? p->rect() : Rect();
}

Vector2 RectTransform::size() const {
    const Rect pr = parentRectangle();
    // A parent 800 wide with anchors 0.25 and 0.75 and a delta of 20 gives 420. When both anchors
    // meet, the delta alone is the size.
    return {pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x, pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

Rect RectTransform::rect() const {
    const Vector2 s = size();
    // The pivot is the local origin: a size of 200 by 100 with a centred pivot starts at (−100,
    // −50).
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vector2 RectTransform::anchorReference(const Rect& pr) const {
    // The reference point lies between the anchors in proportion to the pivot: anchors 0 and 1
    // with pivot 0.25 give a quarter of the parent's width.
    const float ax = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
    const float ay = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
    return {pr.x + pr.width * ax, pr.y + pr.height * ay};
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector3 lp = transform().localPosition();
    return Vector2(lp.x, lp.y) - anchorReference(parentRectangle());
}

void RectTransform::anchoredPosition(const Vector2& v) {
    const Vector2 p = anchorReference(parentRectangle()) + v;
    const Vector3 lp = transform().localPosition();
    transform().localPosition({p.x, p.y, lp.z});
}

Vector3 RectTransform::anchoredPosition3D() const {
    const Vector2 a = anchoredPosition();
    return {a.x, a.y, transform().localPosition().z};
}

void RectTransform::anchoredPosition3D(const Vector3& v) {
    const Vector2 p = anchorReference(parentRectangle()) + Vector2(v.x, v.y);
    transform().localPosition({p.x, p.y, v.z});
}

// A child without a RectTransform ends its branch: parentRect looks only one level up, so
// rectangles below such a child do not depend on this one.
void RectTransform::collectDescendants(std::vector<RectTransform*>& out) const {
    const Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        if (auto* r = t.child(i).sceneObject().getComponent<RectTransform>()) out.push_back(r);
        else continue;
        out.back()->collectDescendants(out);
    }
}

template <class F>
void RectTransform::keepingDescendants(F&& change) {
    std::vector<RectTransform*> below;
    collectDescendants(below);
    std::vector<Vector2> kept;
    kept.reserve(below.size());
    // Must be read before the change, as the old reference points are gone afterwards. A child 10
    // from the left of a centred parent 100 wide has local x −40; when the parent grows to 200,
    // writing 10 back moves it to −90, still 10 from the left.
    for (RectTransform* r : below) kept.push_back(r->anchoredPosition());
    const Vector2 own = anchoredPosition();
    change();
    anchoredPosition(own);
    for (size_t i = 0; i < below.size(); ++i) below[i]->anchoredPosition(kept[i]);
}

void RectTransform::anchorMin(const Vector2& v) {
    if (v != anchorMin_) keepingDescendants([&] { anchorMin_ = v; });
}
void RectTransform::anchorMax(const Vector2& v) {
    if (v != anchorMax_) keepingDescendants([&] { anchorMax_ = v; });
}
void RectTransform::pivot(const Vector2& v) {
    if (v != pivot_) keepingDescendants([&] { pivot_ = v; });
}
void RectTransform::sizeDelta(const Vector2& v) {
    if (v == sizeDelta_) return;
    keepingDescendants([&] { sizeDelta_ = v; });
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Vector2::scale(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::scale(sizeDelta_, Vector2::one() - pivot_);
}

// Moves the lower left corner and leaves the upper right in place. From −50 to 50 with pivot 0.5,
// setting −30 gives a change of 20, size delta 80 and position 10, so the far side stays at 50.
void RectTransform::offsetMin(const Vector2& v) {
    const Vector2 change = v - offsetMin();
    const Vector2 pos = anchoredPosition();
    keepingDescendants([&] { sizeDelta_ -= change; });
    anchoredPosition(pos + Vector2(change.x * (1.0f - pivot_.x), change.y * (1.0f - pivot_.y)));
}

// The mirror case: the lower left corner stays, so the position moves by the pivot's share of the
// change.
void RectTransform::offsetMax(const Vector2& v) {
    const Vector2 change = v - offsetMax();
    const Vector2 pos = anchoredPosition();
    keepingDescendants([&] { sizeDelta_ += change; });
    anchoredPosition(pos + Vector2(change.x * pivot_.x, change.y * pivot_.y));
}

void RectTransform::setSizeWithCurrentAnchors(RectAxis axis, float s) {
    const int i = static_cast<int>(axis);
    const Rect pr = parentRectangle();
    const float parentSize = i == 0 ? pr.width : pr.height;
    Vector2 d = sizeDelta_;
    // Solves size() for the delta: a width of 500 in a parent of 800 with anchors 0 and 1 needs
    // −300.
    d[i] = s - parentSize * (anchorMax_[i] - anchorMin_[i]);
    sizeDelta(d);
}

void RectTransform::setInsetAndSizeFromParentEdge(RectEdge edge, float inset, float s) {
    const int axis = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
    const bool end = edge == RectEdge::Top || edge == RectEdge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    Vector2 amin = anchorMin_, amax = anchorMax_, d = sizeDelta_;
    amin[axis] = anchor;
    amax[axis] = anchor;
    d[axis] = s;
    Vector2 pos = anchoredPosition();
    // Changing all three in one step collects and restores the descendants once, not three times.
    keepingDescendants([&] {
        anchorMin_ = amin;
        anchorMax_ = amax;
        sizeDelta_ = d;
    });
    // The inset counts inwards, so it is negative from the top or right. Inset 10, size 40 and
    // pivot 0.5 give 30 from the left edge and −30 from the top.
    pos[axis] = end ? -inset - s * (1.0f - pivot_[axis]) : inset + s * pivot_[axis];
    anchoredPosition(pos);
}

std::array<Vector3, 4> RectTransform::localCorners() const {
    const Rect r = rect();
    // Order: lower left, upper left, upper right, lower right.
    return {Vector3(r.xMin(), r.yMin(), 0.0f), Vector3(r.xMin(), r.yMax(), 0.0f), Vector3(r.xMax(), r.yMax(), 0.0f),
            Vector3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<Vector3, 4> RectTransform::worldCorners() const {
    auto c = localCorners();
    for (auto& p : c) p = transform().transformPoint(p);
    return c;
}

// Siblings must make room when this rectangle appears and close up when it goes, so both events
// mark the parent.
void RectTransform::onEnable() { LayoutRebuilder::markParentLayout(*this); }
void RectTransform::onDisable() { LayoutRebuilder::markParentLayout(*this); }

}  // namespace engine

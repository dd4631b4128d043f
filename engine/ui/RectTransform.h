#pragma once
// The rectangle of a user-interface object, beside its Transform: anchors in the parent's
// rectangle, a pivot, a size delta and an anchored position. The Transform's local position
// stays the one truth for placement; the anchored position is derived from it:
//   local xy = anchor reference + anchored position, where the anchor reference is the
//   point of the anchor rectangle at the pivot.
// Size = parent size × (anchorMax − anchorMin) + sizeDelta. A parent without a
// RectTransform counts as a zero-sized rectangle at its origin. Changing a rectangle's size
// keeps the anchored positions of every rectangle below it.
//
// Configured (kind "RectTransform"): anchorMin, anchorMax, pivot, sizeDelta. The placement
// itself is the node's local position, so a copy sits exactly where its original sat; the
// anchored position is a property (bindings, tweens), not a stored field.

#include <array>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

enum class RectAxis { Horizontal = 0, Vertical = 1 };
enum class RectEdge { Left, Right, Top, Bottom };

template <class T>
class FieldList;

class RectTransform : public Component {
public:
    Vector2 anchorMin() const { return anchorMin_; }
    void anchorMin(const Vector2& v);
    Vector2 anchorMax() const { return anchorMax_; }
    void anchorMax(const Vector2& v);
    Vector2 pivot() const { return pivot_; }
    // The anchored position is kept, so the rectangle moves around its new pivot.
    void pivot(const Vector2& v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void sizeDelta(const Vector2& v);
    Vector2 anchoredPosition() const;
    void anchoredPosition(const Vector2& v);
    Vector3 anchoredPosition3D() const;
    void anchoredPosition3D(const Vector3& v);
    // Edges relative to the anchors (lower left, upper right).
    Vector2 offsetMin() const;
    void offsetMin(const Vector2& v);
    Vector2 offsetMax() const;
    void offsetMax(const Vector2& v);

    // In local space: (−pivot × size, size).
    Rect rect() const;
    Vector2 size() const;
    float width() const { return size().x; }
    float height() const { return size().y; }
    void setSizeWithCurrentAnchors(RectAxis axis, float size);
    // Anchors both ends of `axis` to `edge` and places the rectangle `inset` from it.
    void setInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    // Lower left, upper left, upper right, lower right.
    std::array<Vector3, 4> localCorners() const;
    std::array<Vector3, 4> worldCorners() const;

    RectTransform* parentRect() const;
    // The parent's rectangle in the parent's space.
    Rect parentRectangle() const;

    void onEnable() override;
    void onDisable() override;

    static void describe(FieldList<RectTransform>& f);

private:
    Vector2 anchorReference(const Rect& parent) const;
    // Runs `change` while keeping the anchored positions of this rectangle's descendants.
    template <class F> void keepingDescendants(F&& change);
    void collectDescendants(std::vector<RectTransform*>& out) const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    // The parent's rectangle as last found; checked against the current parent on use.
    mutable const Transform* cachedParent_ = nullptr;
    mutable Ref<RectTransform> cachedParentRect_;
};

}  // namespace engine

#pragma once
// A scroll view: a content rectangle moved inside a viewport by dragging, with inertia after
// release. Movement is unrestricted, clamped to the content's edges, or elastic (pulled back
// when dragged past them). Inertia and the elastic pull run on real time in the late phase,
// so lists keep gliding while the game is paused.

#include "engine/core/Signal.h"
#include "engine/data/EnumNames.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class RectTransform;
template <class T>
class FieldList;


class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // absent: the scroll view's own rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;        // seconds to pull back
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the velocity left after one second
    Signal<Vector2> onValueChanged;   // the normalised position after every move

    Vector2 velocity() const { return velocity_; }
    void velocity(const Vector2& v) { velocity_ = v; }
    void stopMovement() { velocity_ = Vector2::zero(); }
    bool dragging() const { return dragging_; }

    // 0 at the left / bottom edge of the content, 1 at the right / top.
    Vector2 normalizedPosition() const;
    void normalizedPosition(const Vector2& v);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void horizontalNormalizedPosition(float v);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void verticalNormalizedPosition(float v);

    void onInitializePotentialDrag(PointerEventData& e) override;
    void onBeginDrag(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onEndDrag(PointerEventData& e) override;
    void onLateUpdate() override;
    void onDisable() override;

    // Configured: content, viewport, horizontal, vertical, movementType, elasticity, inertia,
    // decelerationRate (kind "ScrollRect").
    static void describe(FieldList<ScrollRect>& f);

private:
    RectTransform* viewRect() const;
    // Content and view edges in the view's space.
    void bounds(Vector2& contentMin, Vector2& contentMax, Vector2& viewMin, Vector2& viewMax) const;
    // How far the content must move to sit within the view's edges.
    Vector2 calculateOffset(const Vector2& delta) const;
    void setContentPosition(Vector2 position);

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStartLocal_;
    Vector2 contentStart_;
    Vector2 previousPosition_;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ScrollRect::MovementType, Unrestricted, Elastic, Clamped);

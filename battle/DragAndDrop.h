#pragma once
// Pointer adapter of a board piece: turns the engine's drag callbacks into world points on
// the canvas plane for the piece, and a short press (below 0.15 s of real time, within 15
// pixels of where it began) into a tap.

#include "engine/data/Fields.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"

namespace Trovek {

class InteractableObject;

class DragAndDrop : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler {
public:
    enum class HoldStatus : int { OnHold = 0, EndHold = 1 };

    static constexpr float ClickSeconds = 0.15f;
    static constexpr float ClickPixels = 15.0f;

    engine::Ref<InteractableObject> _interactableObject;
    HoldStatus _holdStatus = HoldStatus::EndHold;
    float _holdTime = 0;
    engine::Vector3 _distanceDrag;
    engine::Ref<engine::Canvas> _canvas;

    void onCreate() override;
    void onEnable() override { _holdStatus = HoldStatus::EndHold; }
    void onUpdate() override;
    void onPointerDown(engine::PointerEventData& e) override;
    void onPointerUp(engine::PointerEventData& e) override;
    void onBeginDrag(engine::PointerEventData& e) override;
    void onDrag(engine::PointerEventData& e) override;
    void onEndDrag(engine::PointerEventData& e) override;

    static void describe(engine::FieldList<DragAndDrop>& f);

private:
    InteractableObject* piece();
    engine::Vector3 worldPoint(const engine::Vector2& screen) const;
};

}  // namespace Trovek

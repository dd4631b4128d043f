#pragma once
// Pointer handler interfaces. A component implements the ones it wants; the event system
// finds the handler by walking up from the object under the pointer to the first object with
// an enabled component implementing the interface, and calls every such component there.

namespace engine {

class PointerEventData;

class IPointerEnterHandler { public: virtual ~IPointerEnterHandler() = default; virtual void onPointerEnter(PointerEventData& e) = 0; };
class IPointerExitHandler { public: virtual ~IPointerExitHandler() = default; virtual void onPointerExit(PointerEventData& e) = 0; };
class IPointerDownHandler { public: virtual ~IPointerDownHandler() = default; virtual void onPointerDown(PointerEventData& e) = 0; };
class IPointerUpHandler { public: virtual ~IPointerUpHandler() = default; virtual void onPointerUp(PointerEventData& e) = 0; };
class IPointerClickHandler { public: virtual ~IPointerClickHandler() = default; virtual void onPointerClick(PointerEventData& e) = 0; };
// At the press, to the object that would take a drag (scroll views stop their inertia here).
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void onInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler { public: virtual ~IBeginDragHandler() = default; virtual void onBeginDrag(PointerEventData& e) = 0; };
class IDragHandler { public: virtual ~IDragHandler() = default; virtual void onDrag(PointerEventData& e) = 0; };
class IEndDragHandler { public: virtual ~IEndDragHandler() = default; virtual void onEndDrag(PointerEventData& e) = 0; };
// On release after a drag, to the handler above the object under the pointer.
class IDropHandler { public: virtual ~IDropHandler() = default; virtual void onDrop(PointerEventData& e) = 0; };

}  // namespace engine

/*
 * Pointer clicks and presses from code share one interactable check.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::onPointerClick(PointerEventData&) { press(); }

void Button::press() {
    if (isInteractable()) onClick.invoke();
}

}  // namespace engine

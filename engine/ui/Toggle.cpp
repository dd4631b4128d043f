/*
 * Flips an on/off value on a click.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::isOn(bool value) {
    if (value == isOn_) return;
    isOn_ = value;
    // Raised after the value is stored, so listeners calling isOn() read the new state.
    onValueChanged.invoke(value);
}

void Toggle::onPointerClick(PointerEventData&) {
    if (isInteractable()) isOn(!isOn_);
}

}  // namespace engine

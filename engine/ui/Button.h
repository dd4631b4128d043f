#pragma once
// A button: raises onClick when clicked while interactable.

#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Signal<> onClick;

    void onPointerClick(PointerEventData& e) override;
    // A click from code: the same checks as a pointer click.
    void press();
};

}  // namespace engine

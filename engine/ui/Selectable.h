#pragma once
// Base of the interactive controls (buttons, toggles, text inputs): an interactable flag
// that canvas groups above can veto, and a pressed state while a pointer holds it.

#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

template <class T>
class FieldList;

// Configured: interactable, targetGraphic (kinds "Selectable", "Button", "Toggle", "InputField").
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable() const { return interactable_; }
    void interactable(bool value) { interactable_ = value; }
    // Own flag, enabled and active, and every canvas group above allows interaction.
    bool isInteractable() const;
    bool isPressed() const { return pressed_; }

    // The graphic that shows the control's state (tinted by a front end).
    Ref<Graphic> targetGraphic;

    void onPointerDown(PointerEventData& e) override;
    void onPointerUp(PointerEventData& e) override;
    void onDisable() override { pressed_ = false; }

    static void describe(FieldList<Selectable>& f);

private:
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace engine

#pragma once
// An on/off control. Setting the value raises onValueChanged with the new value when it
// changes; setIsOnWithoutNotify changes it silently. A click flips it when interactable.

#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Signal<bool> onValueChanged;
    // The check mark shown while on (a front end shows or hides it).
    Ref<Graphic> graphic;

    bool isOn() const { return isOn_; }
    void isOn(bool value);
    void setIsOnWithoutNotify(bool value) { isOn_ = value; }

    void onPointerClick(PointerEventData& e) override;

    // Configured besides the base: graphic, isOn (its starting value; no notification).
    static void describe(FieldList<Toggle>& f);

private:
    bool isOn_ = true;
};

}  // namespace engine

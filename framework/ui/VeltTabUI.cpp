/*
 * Turns button clicks into tab changes and shows the pressed state. A click reaches performClick
 * only after RegisterClickTab; it asks the parent group to change tab, and the group answers by
 * calling Pressed on its tabs, so a click never sets the state directly.
 */
#include "framework/ui/VeltTabUI.h"

#include "engine/data/Kinds.h"
#include "framework/ui/VeltGroupTabUI.h"

engine::Button* VeltTabUI::ButtonTab() {
    if (!_button) _button = getComponent<engine::Button>();
    return _button.get();
}

engine::Image* VeltTabUI::ImageSkin() {
    engine::Button* button = ButtonTab();
    // Null when the button's graphic is of another kind; Pressed then skips the colour and sprite
    // but still raises its events.
    return button ? dynamic_cast<engine::Image*>(button->targetGraphic.get()) : nullptr;
}

void VeltTabUI::Pressed(bool value) {
    // The group calls this for every tab on each change, so only real changes may raise events.
    if (value == _pressed) return;
    _pressed = value;
    engine::Image* skin = ImageSkin();
    if (colorActive && skin) skin->color(value ? colorPressed : colorNormal);
    // Both sprites are needed, or the skin could not be switched back.
    if (skin && normalSprite2D && pressedSprite2D) skin->sprite(value ? pressedSprite2D.get() : normalSprite2D.get());
    if (value) eventOnPressed.invoke(_index);
    else eventOnUnPress.invoke(_index);
    doSomeThingOnPressed();
}

void VeltTabUI::RegisterClickTab() {
    if (engine::Button* button = ButtonTab())
        if (!button->onClick.contains(this, &VeltTabUI::performClick)) button->onClick.add(this, &VeltTabUI::performClick);
}

void VeltTabUI::UnregisterClick() {
    if (engine::Button* button = ButtonTab()) button->onClick.remove(this, &VeltTabUI::performClick);
}

void VeltTabUI::performClick() {
    // Clicking the tab already pressed does not raise onChooseIndex again.
    if (VeltGroupTabUI* group = parentTab.get())
        if (!_pressed) group->changeTab(_index, true, false);
}

void VeltTabUI::describe(engine::FieldList<VeltTabUI>& f) {
    f.field("_button", &VeltTabUI::_button);
    f.field("_image", &VeltTabUI::_image);
    f.field("colorActive", &VeltTabUI::colorActive);
    f.field("colorNormal", &VeltTabUI::colorNormal);
    f.field("colorPressed", &VeltTabUI::colorPressed);
    f.field("normalSprite2D", &VeltTabUI::normalSprite2D);
    f.field("pressedSprite2D", &VeltTabUI::pressedSprite2D);
}

ENGINE_KIND(VeltTabUI);

#pragma once
// One tab button of a tab group (VeltGroupTabUI). A click on a tab that is not pressed asks
// its group to change to it (raising the group's event, with a slide). The pressed state
// tints the skin image (the button's target graphic), swaps its sprite when both sprites
// are set, and raises eventOnPressed / eventOnUnPress with the tab's index; setting the
// state it already has does nothing.

#include <string>

#include "engine/data/Fields.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/ui/IntEvent.h"

class VeltGroupTabUI;

class VeltTabUI : public engine::Component {
public:
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Image> _image;  // kept for content; the skin is the button's target image
    bool _pressed = false;
    bool colorActive = true;
    engine::Color colorNormal = engine::Color::white();
    engine::Color colorPressed = engine::Color::white();
    engine::Ref<engine::Sprite> normalSprite2D;
    engine::Ref<engine::Sprite> pressedSprite2D;
    IntEvent eventOnPressed;
    IntEvent eventOnUnPress;
    engine::Ref<VeltGroupTabUI> parentTab;
    int _index = 0;

    // The button on this object, looked up once.
    engine::Button* ButtonTab();
    // The button's target graphic as an image (absent without one).
    engine::Image* ImageSkin();

    bool Pressed() const { return _pressed; }
    void Pressed(bool value);
    IntEvent& EventOnPressed() { return eventOnPressed; }
    IntEvent& EventOnUnPress() { return eventOnUnPress; }
    VeltGroupTabUI* ParentTab() const { return parentTab.get(); }
    void ParentTab(VeltGroupTabUI* value) { parentTab = value; }
    int Index() const { return _index; }
    void Index(int value) { _index = value; }

    void RegisterClickTab();
    void UnregisterClick();
    void performClick();

    // Hooks for animated skins; nothing in the base.
    void PressAnimation(const std::string& animationName) { (void)animationName; }
    void UnPressAnimation(const std::string& animationName) { (void)animationName; }

    void onCreate() override { RegisterClickTab(); }

    // Runs after every change of the pressed state.
    virtual void doSomeThingOnPressed() {}

    static void describe(engine::FieldList<VeltTabUI>& f);
};

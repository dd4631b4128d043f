/*
 * Routes a button's click to one replaceable action. Creation subscribes PlayAnimation and
 * ActionOnClick stores what it runs; either may come first, because the action is read at click
 * time.
 */
#include "battle/ButtonAnimation.h"

#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"

namespace Sabrel::UI {

engine::Button* ButtonAnimation::Button() {
    if (!_button) _button = sceneObject().getComponent<engine::Button>();
    return _button.get();
}

void ButtonAnimation::onCreate() {
    if (engine::Button* button = Button()) button->onClick.add(this, &ButtonAnimation::PlayAnimation);
}

void ButtonAnimation::ActionOnClick(std::function<void()> action, std::string placement, std::string buttonName) {
    // Replaces the earlier action, so one click never runs two.
    _callbackOnClick = std::move(action);
    _placement = std::move(placement);
    _button_name = std::move(buttonName);
}

void ButtonAnimation::PlayAnimation() {
    // Calling an empty std::function would throw, so a click without an action does nothing.
    if (_callbackOnClick) _callbackOnClick();
}

void ButtonAnimation::describe(engine::FieldList<ButtonAnimation>& f) {
    f.field("_button", &ButtonAnimation::_button);
    f.field("_placement", &ButtonAnimation::_placement);
    f.field("_button_name", &ButtonAnimation::_button_name);
}

}  // namespace Sabrel::UI

ENGINE_KIND(Sabrel::UI::ButtonAnimation);

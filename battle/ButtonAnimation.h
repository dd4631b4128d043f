#pragma once
// A board button's wrapper: runs its click action when the button on the same object is
// clicked, and keeps the analytics placement and name it was given.

#include <functional>
#include <string>

#include "engine/data/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

namespace Sabrel::UI {

class ButtonAnimation : public engine::Component {
public:
    engine::Ref<engine::Button> _button;
    std::function<void()> _callbackOnClick;
    bool _playingAnimation = false;
    std::string _placement;
    std::string _button_name;

    // The button on its object (looked up again when missing).
    engine::Button* Button();
    void ActionOnClick(std::function<void()> action, std::string placement, std::string buttonName);
    void PlayAnimation();

    void onCreate() override;
    static void describe(engine::FieldList<ButtonAnimation>& f);
};

}  // namespace Sabrel::UI

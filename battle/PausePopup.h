#pragma once
// The pause menu: Show pauses (time scale 0), Continue resumes at the battle speed, HomeClick
// surrenders: home at once, no reward, no lose streak, no progress.

#include "engine/data/Fields.h"
#include "engine/scene/Component.h"

class UIElement;

namespace engine {
class Button;
}

namespace Trovek {

class PausePopup : public engine::Component {
public:
    engine::Ref<UIElement> content;
    // Buttons bound to Show, Continue and HomeClick when the popup is created.
    engine::Ref<engine::Button> pauseButton;
    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::Button> homeButton;

    void Show();
    void Continue();
    void HomeClick();

    void onCreate() override;

    static void describe(engine::FieldList<PausePopup>& f);
};

}  // namespace Trovek

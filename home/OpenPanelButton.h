#pragma once
// A home button that shows (or, with `open` false, closes) a panel: the way the home's own
// icons reach their screens.

#include "engine/scene/Component.h"
#include "framework/ui/UIElement.h"

class OpenPanelButton : public engine::Component {
public:
    engine::Ref<UIElement> target;
    bool open = true;

    void Press();

    // The Button on the same object presses it while enabled.
    void onEnable() override;
    void onDisable() override;

    static void describe(engine::FieldList<OpenPanelButton>& f);
};

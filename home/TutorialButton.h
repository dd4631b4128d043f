#pragma once
// A scene button's tutorial step: a click while the saved key and step are its own moves the
// step on at once.

#include <string>

#include "engine/data/Fields.h"
#include "engine/scene/Component.h"

class TutorialButton : public engine::Component {
public:
    std::string key;
    int step = 0;

    void Click();

    // A button on the same object clicks it while enabled.
    void onEnable() override;
    void onDisable() override;

    static void describe(engine::FieldList<TutorialButton>& f);
};

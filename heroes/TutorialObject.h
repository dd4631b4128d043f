#pragma once
// A tutorial step marker: placed on a button in a scene, or attached at run time by a screen.
// While enabled it checks itself whenever the saved tutorial changes; when the saved key and
// step equal its own it shows (raises TutorialEvent) once, and a tap on its button moves the
// step on (100 ms of wall clock later, only while the saved key and step are still its own)
// and hides it. Disabling a showing marker hides it, so
// deactivating and activating its object makes it check itself again.

#include <string>

#include "engine/data/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

class TutorialObject : public engine::Component {
public:
    std::string key;
    int step = 0;
    engine::Ref<engine::SceneObject> tutorialObject;
    engine::Ref<engine::SceneObject> parentFocus;
    engine::Ref<engine::Button> btn;  // unset: the first button among the children
    bool _isShow = false;
    bool nextStepOnClick = true;

    void CheckTutorial();
    void Click();
    void NexStep();

    void onEnable() override;
    void onDisable() override;

    static void describe(engine::FieldList<TutorialObject>& f);

private:
    engine::Button* button();
    engine::Connection click_;
};

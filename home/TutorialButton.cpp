/*
 * Advances the saved tutorial from a click on the Button of the same object. The handler is
 * attached only while enabled, and a click at any other key or step changes nothing.
 */
#include "home/TutorialButton.h"

#include "data/TrovekUtility.h"
#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

void TutorialButton::Click() {
    // With step 2 saved, the first click stores 3; a second click no longer matches, so a double
    // click cannot skip a step.
    if (TrovekUtility::TutorialKey() == key && TrovekUtility::TutorialStep() == step)
        TrovekUtility::TutorialStep(step + 1);
}

void TutorialButton::onEnable() {
    if (auto* button = sceneObject().getComponent<engine::Button>())
        if (!button->onClick.contains(this, &TutorialButton::Click)) button->onClick.add(this, &TutorialButton::Click);
}

void TutorialButton::onDisable() {
    if (auto* button = sceneObject().getComponent<engine::Button>())
        button->onClick.remove(this, &TutorialButton::Click);
}

void TutorialButton::describe(engine::FieldList<TutorialButton>& f) {
    f.field("key", &TutorialButton::key);
    f.field("step", &TutorialButton::step);
}

ENGINE_KIND(TutorialButton);

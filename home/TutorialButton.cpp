#include "home/TutorialButton.h"

#include "data/TrovekUtility.h"
#include "engine/data/Kinds.h"

void TutorialButton::Click() {
    if (TrovekUtility::TutorialKey() == key && TrovekUtility::TutorialStep() == step) TrovekUtility::TutorialStep(step + 1);
}

void TutorialButton::describe(engine::FieldList<TutorialButton>& f) {
    f.field("key", &TutorialButton::key);
    f.field("step", &TutorialButton::step);
}

ENGINE_KIND(TutorialButton);

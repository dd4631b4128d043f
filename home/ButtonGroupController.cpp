/*
 * Leaves at most one button of the group active by asking each in turn whether it is ready.
 */
#include "home/ButtonGroupController.h"

#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"

void ButtonGroupController::DelayCheck() {
    bool shown = false;
    for (const auto& ref : buttonGroups) {
        ButtonBuy* button = ref.get();
        if (!button) continue;
        // Once one is shown, the rest are hidden without calling their IsReady.
        const bool ready = !shown && button->IsReady();
        button->sceneObject().setActive(ready);
        shown = shown || ready;
    }
    // Searched from the back, so an empty last entry passes the fallback to the one before it.
    if (!shown)
        for (auto it = buttonGroups.rbegin(); it != buttonGroups.rend(); ++it)
            if (ButtonBuy* last = it->get()) {
                last->sceneObject().setActive(true);
                break;
            }
}

void ButtonGroupController::OnBusEvent(const BehaviorInventoryEvent&) { DelayCheck(); }

void ButtonGroupController::onEnable() {
    // Also catches inventory changes missed while unsubscribed.
    DelayCheck();
    engine::EventBus::Subscribe<BehaviorInventoryEvent>(this);
}

void ButtonGroupController::onDisable() { engine::EventBus::Unsubscribe<BehaviorInventoryEvent>(this); }

void ButtonGroupController::describe(engine::FieldList<ButtonGroupController>& f) {
    f.field("buttonGroups", &ButtonGroupController::buttonGroups);
}

ENGINE_KIND(ButtonGroupController);

/*
 * Ties the Button on this object to one panel: onEnable registers Press, onDisable takes it off
 * again, and a click in between shows or closes the target.
 */
#include "home/OpenPanelButton.h"

#include "engine/core/Log.h"
#include "engine/data/Kinds.h"
#include "engine/ui/Button.h"

void OpenPanelButton::Press() {
    UIElement* panel = target.get();
    if (!panel) {
        engine::Log::error("OpenPanelButton \"" + sceneObject().name() + "\": no panel to open");
        return;
    }
    if (open) panel->show();
    else panel->close();
}

void OpenPanelButton::onEnable() {
    // The contains check keeps a repeated enable from registering Press twice; an object without a
    // Button is left alone.
    if (auto* button = sceneObject().getComponent<engine::Button>())
        if (!button->onClick.contains(this, &OpenPanelButton::Press))
            button->onClick.add(this, &OpenPanelButton::Press);
}

void OpenPanelButton::onDisable() {
    if (auto* button = sceneObject().getComponent<engine::Button>())
        button->onClick.remove(this, &OpenPanelButton::Press);
}

void OpenPanelButton::describe(engine::FieldList<OpenPanelButton>& f) {
    f.field("target", &OpenPanelButton::target);
    f.field("open", &OpenPanelButton::open);
}

ENGINE_KIND(OpenPanelButton);

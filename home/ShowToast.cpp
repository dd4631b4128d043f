/*
 * Turns a button click into an event-bus record carrying the configured text, so the sender needs
 * no reference to whatever displays it.
 */
#include "home/ShowToast.h"

#include "engine/core/EventBus.h"
#include "engine/data/Kinds.h"
#include "home/ShowToastEvent.h"

void ShowToast::Toast() { engine::EventBus::Raise(ShowToastEvent{stringToast.value}); }

void ShowToast::onEnable() {
    // The contains check keeps a repeated enable from adding a second handler, which would raise
    // two toasts per click.
    if (engine::Button* b = button.get())
        if (!b->onClick.contains(this, &ShowToast::Toast)) b->onClick.add(this, &ShowToast::Toast);
}

void ShowToast::onDisable() {
    if (engine::Button* b = button.get()) b->onClick.remove(this, &ShowToast::Toast);
}

void ShowToast::describe(engine::FieldList<ShowToast>& f) {
    f.field("stringToast", &ShowToast::stringToast);
    f.field("button", &ShowToast::button);
}

ENGINE_KIND(ShowToast);

/*
 * Combines the state of several modules into one dot by asking NotificationController, and passes
 * the result to the dot object and the two content events.
 */
#include "home/NotificationElement.h"

#include <algorithm>

#include "engine/data/Kinds.h"
#include "home/NotificationController.h"

void NotificationElement::UpdateView() {
    // With no ids, any_of gives false and the dot stays off.
    shown_ = std::any_of(ids.begin(), ids.end(),
                         [](const std::string& id) { return NotificationController::Notifying(id); });
    if (engine::SceneObject* o = dot.get()) o->setActive(shown_);
    if (shown_) isOn.invoke();
    else isOff.invoke();
}

// The event only triggers a fresh look at all ids: when one of two notifying modules stops, the
// dot must stay on.
void NotificationElement::OnBusEvent(const NotificationEvent&) { UpdateView(); }

void NotificationElement::onEnable() {
    engine::EventBus::Subscribe<NotificationEvent>(this);
    UpdateView();
}

void NotificationElement::onDisable() { engine::EventBus::Unsubscribe<NotificationEvent>(this); }

void NotificationElement::describe(engine::FieldList<NotificationElement>& f) {
    f.field("ids", &NotificationElement::ids);
    f.field("dot", &NotificationElement::dot);
    f.field("isOn", &NotificationElement::isOn);
    f.field("isOff", &NotificationElement::isOff);
}

ENGINE_KIND(NotificationElement);

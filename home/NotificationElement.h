#pragma once
// A red dot on a button: on while any of its module names is notifying, checked when enabled
// and at every NotificationEvent. `dot` (optional) is the object shown while on; isOn and
// isOff carry any further look.

#include <string>
#include <vector>

#include "engine/core/EventBus.h"
#include "engine/data/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "framework/ContentEvent.h"
#include "home/NotificationEvent.h"

class NotificationElement : public engine::Component, public engine::IBusListener<NotificationEvent> {
public:
    std::vector<std::string> ids;
    engine::Ref<engine::SceneObject> dot;
    ContentEvent isOn;
    ContentEvent isOff;

    // As last shown.
    bool IsShown() const { return shown_; }
    void UpdateView();
    void OnBusEvent(const NotificationEvent& e) override;

    void onEnable() override;
    void onDisable() override;

    static void describe(engine::FieldList<NotificationElement>& f);

private:
    bool shown_ = false;
};

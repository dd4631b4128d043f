/*
 * Turns the modules' polled state into start and stop events. Enabling and disabling are passed on
 * to the modules, and in between Poll compares each module's answer with nofticationList, which
 * serves as the previous state. The list is static, so Notifying needs no controller at hand;
 * disabling leaves it as it is, and a world reset empties it.
 */
#include "home/NotificationController.h"

#include <algorithm>

#include "engine/core/EventBus.h"
#include "engine/data/Kinds.h"
#include "engine/scene/World.h"
#include "home/NotificationEvent.h"

namespace {
[[maybe_unused]] const bool notificationControllerResetHook =
    (engine::World::onReset([] { NotificationController::nofticationList.clear(); }), true);
}  // namespace

bool NotificationController::Notifying(const std::string& name) {
    return std::find(nofticationList.begin(), nofticationList.end(), name) != nofticationList.end();
}

void NotificationController::onEnable() {
    if (NotificationConfig* c = config.get())
        for (const auto& module : c->modules)
            if (module) module->OnEnable();
}

void NotificationController::onDisable() {
    if (NotificationConfig* c = config.get())
        for (const auto& module : c->modules)
            if (module) module->OnDisable();
}

void NotificationController::Poll() {
    NotificationConfig* c = config.get();
    if (!c) return;
    for (const auto& module : c->modules) {
        if (!module) continue;
        // Update comes first so that a module that caches its answer can refresh it before it is
        // asked.
        module->Update();
        const bool on = module->IsNotification();
        const std::string name = module->GetNameModule();
        auto at = std::find(nofticationList.begin(), nofticationList.end(), name);
        // The list changes before the event is raised, because NotificationElement answers the
        // event by calling Notifying.
        if (on && at == nofticationList.end()) {
            nofticationList.push_back(name);
            engine::EventBus::Raise(NotificationEvent{name, true});
        } else if (!on && at != nofticationList.end()) {
            nofticationList.erase(at);
            engine::EventBus::Raise(NotificationEvent{name, false});
        }
    }
}

void NotificationController::describe(engine::FieldList<NotificationController>& f) {
    f.field("config", &NotificationController::config);
}

ENGINE_KIND(NotificationController);

#pragma once
// Polls every red-dot module of its configuration each frame while enabled and keeps the
// names of those notifying in nofticationList (in the order they started), raising a
// NotificationEvent for each start and stop, never for a module that stays as it was.

#include <string>
#include <vector>

#include "engine/data/Fields.h"
#include "engine/scene/Component.h"
#include "home/NotificationConfig.h"

class NotificationController : public engine::Component {
public:
    inline static std::vector<std::string> nofticationList;

    engine::Ref<NotificationConfig> config;

    static bool Notifying(const std::string& name);
    void Poll();

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override { Poll(); }

    static void describe(engine::FieldList<NotificationController>& f);
};

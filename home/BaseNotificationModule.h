#pragma once
// The base every red-dot module derives: its name (unique in the configuration) and empty
// lifecycle steps.

#include <string>

#include "engine/data/Fields.h"
#include "home/INotificationModule.h"

class BaseNotificationModule : public INotificationModule {
public:
    std::string nameNotification;

    void OnEnable() override {}
    void OnDisable() override {}
    void Update() override {}
    bool IsNotification() override = 0;
    std::string GetNameModule() override { return nameNotification; }

    static void describe(engine::FieldList<BaseNotificationModule>& f);
};

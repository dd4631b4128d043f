#pragma once
// The red-dot modules in polling order, one configuration asset. Names must be set and
// unique: the dots find modules by name. CheckLoaded names the file and the entry of every
// problem; the load logs them.

#include <memory>
#include <string>
#include <vector>

#include "engine/data/DataError.h"
#include "engine/data/Fields.h"
#include "framework/GlobalConfig.h"
#include "home/INotificationModule.h"

class NotificationConfig : public GlobalConfig<NotificationConfig> {
public:
    std::vector<std::shared_ptr<INotificationModule>> modules;

    // The configured module names, for the dots' choice of ids.
    std::vector<std::string> TreeNotification() const;
    std::vector<engine::DataError> CheckLoaded() const;

    void onAfterLoad() override;

    static void describe(engine::FieldList<NotificationConfig>& f);
};

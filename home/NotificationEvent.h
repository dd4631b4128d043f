#pragma once
// Event-bus record: a red-dot module started (true) or stopped (false) notifying.

#include <string>

struct NotificationEvent {
    std::string moduleName;
    bool isNotification = false;
};

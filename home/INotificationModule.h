#pragma once
// One kind of red dot: the controller calls these in order, OnEnable and OnDisable with its
// own enabling, Update then IsNotification at every poll. Kinds register themselves and
// declare base<INotificationModule>() so the configuration can list any of them.

#include <string>

class INotificationModule {
public:
    virtual ~INotificationModule() = default;

    virtual void OnEnable() = 0;
    virtual void OnDisable() = 0;
    virtual void Update() = 0;
    virtual bool IsNotification() = 0;
    virtual std::string GetNameModule() = 0;
};

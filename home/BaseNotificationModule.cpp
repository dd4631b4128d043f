/*
 * Describes nameNotification on top of the INotificationModule fields, for derived modules to
 * build on.
 */
#include "home/BaseNotificationModule.h"

#include "engine/data/Kinds.h"

void BaseNotificationModule::describe(engine::FieldList<BaseNotificationModule>& f) {
    f.base<INotificationModule>();
    f.field("nameNotification", &BaseNotificationModule::nameNotification);
}

ENGINE_KIND(BaseNotificationModule);

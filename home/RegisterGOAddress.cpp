/*
 * Publishes the component's object through a shared variable for as long as the component is
 * enabled.
 */
#include "home/RegisterGOAddress.h"

#include "engine/data/Kinds.h"

namespace Dravon::UI {

void RegisterGOAddress::onEnable() {
    if (GameObjectVariable* address = gameObjectAddress.get()) address->value(&sceneObject());
}

void RegisterGOAddress::onDisable() {
    GameObjectVariable* address = gameObjectAddress.get();
    // If A registers, then B, disabling A leaves B in place; disabling B then clears the variable.
    if (address && address->value().get() == &sceneObject()) address->value(nullptr);
}

void RegisterGOAddress::describe(engine::FieldList<RegisterGOAddress>& f) {
    f.field("gameObjectAddress", &RegisterGOAddress::gameObjectAddress);
}

}  // namespace Dravon::UI

ENGINE_KIND(Dravon::UI::RegisterGOAddress);

#pragma once
// Registers its own object in a shared variable while enabled: set (notifying) when enabled;
// cleared when disabled only while the variable still holds this object, so a newer
// registration is not undone.

#include "engine/data/Fields.h"
#include "engine/scene/Component.h"
#include "home/GameObjectVariable.h"

namespace Dravon::UI {

class RegisterGOAddress : public engine::Component {
public:
    engine::Ref<GameObjectVariable> gameObjectAddress;

    void onEnable() override;
    void onDisable() override;

    static void describe(engine::FieldList<RegisterGOAddress>& f);
};

}  // namespace Dravon::UI

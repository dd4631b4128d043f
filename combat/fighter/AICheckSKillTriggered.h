#pragma once
// Decision of an enemy brain: answers the TriggerAbility flag of the skill selection on the
// `selector` object; no when there is none.

#include "engine/data/Fields.h"
#include "engine/fsm/Decision.h"
#include "engine/scene/SceneObject.h"

class AICheckSKillTriggered : public engine::Decision {
public:
    engine::Ref<engine::SceneObject> selector;

    bool decide() override;

    static void describe(engine::FieldList<AICheckSKillTriggered>& f);
};

/*
 * Reads a flag that another task keeps on its own component, looking the component up again on
 * each ask, so a change there shows at the next decision.
 */
#include "combat/fighter/AICheckSKillTriggered.h"

#include "combat/fighter/AISelectSkill.h"
#include "engine/data/Kinds.h"

bool AICheckSKillTriggered::decide() {
    engine::SceneObject* object = selector.get();
    const AISelectSkill* selection = object ? object->getComponent<AISelectSkill>() : nullptr;
    return selection && selection->TriggerAbility;
}

void AICheckSKillTriggered::describe(engine::FieldList<AICheckSKillTriggered>& f) {
    f.field("selector", &AICheckSKillTriggered::selector);
}

ENGINE_KIND(AICheckSKillTriggered);

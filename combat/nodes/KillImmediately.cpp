/*
 * Kills through an ordinary attribute change, leaving the death itself to the health's reaction.
 */
#include "combat/nodes/KillImmediately.h"

#include "combat/fighter/Character.h"
#include "combat/nodes/HealthBehavior.h"
#include "engine/data/Kinds.h"

void KillImmediately::OnStart() {
    EffectControllerCommon::OnStart();
    Character* target = AffectedCharacter();
    auto* health = target ? target->getComponent<HealthBehavior>() : nullptr;
    if (!health || !health->attributeInstance()) return;
    // At 80 health the change is -80, which brings the value to the 0 at which HealthBehavior
    // dies.
    health->ModifyAttribute(-health->CurrentValue(), ObjectKey(), ObjectKey());
}

void KillImmediately::describe(engine::FieldList<KillImmediately>& f) { f.base<EffectControllerCommon>(); }

ENGINE_KIND(KillImmediately);

/*
 * Heals once, when the effect starts, by a share of the target's initial health.
 */
#include "combat/nodes/HealMaxHP.h"

#include "combat/fighter/Character.h"
#include "combat/nodes/HealthBehavior.h"
#include "data/stats/AttributeInstance.h"
#include "data/stats/StatHolder.h"
#include "engine/data/Kinds.h"

void HealMaxHP::OnStart() {
    // The common start comes first, so it also runs when a missing target, stat source or health
    // attribute means nothing is healed.
    EffectControllerCommon::OnStart();
    Character* target = AffectedCharacter();
    IStatContainer* stats = CauseStats();
    if (!target || !stats) return;
    auto* health = target->getComponent<HealthBehavior>();
    AttributeInstance* instance = health ? health->attributeInstance() : nullptr;
    if (!instance) return;
    // Read on the target's stats, while the share comes from the cause's: 200 and 0.25 heal 50.
    const double initial = instance->initValue.GetValue(target->StatHolder());
    const double share = percentHealth.GetValue(stats);
    health->ModifyAttribute(initial * share, ObjectKey(), ObjectKey());
}

void HealMaxHP::describe(engine::FieldList<HealMaxHP>& f) {
    f.base<EffectControllerCommon>();
    f.field("percentHealth", &HealMaxHP::percentHealth);
}

ENGINE_KIND(HealMaxHP);

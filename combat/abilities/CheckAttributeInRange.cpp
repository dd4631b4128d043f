/*
 * Tests whether a fighter's attribute, as a share of its maximum evaluated on the same stats, lies
 * within a configured band. The first match sets active, which silences this instance from then
 * on.
 */
#include "combat/abilities/CheckAttributeInRange.h"

#include "combat/abilities/AbilityController.h"
#include "combat/fighter/Character.h"
#include "data/stats/AttributeInstance.h"
#include "data/stats/StatHolder.h"
#include "engine/data/Kinds.h"

bool CheckAttributeInRange::CheckCondition(AbilityController* controller) {
    if (active) return false;
    Character* owner = controller ? controller->Owner() : nullptr;
    StatHolder* stats = owner ? owner->StatHolder() : nullptr;
    AttributeItem* item = attribute.get();
    if (!stats || !item) return false;
    RPGValue maximum = item->maxValue;
    const double max = maximum.GetValue(stats);
    // Written as a negation so that a NaN maximum is rejected too, before the division.
    if (!(max > 0)) return false;
    const double r = stats->GetAttributeCurrentValue(item->ID) / max;
    // Both ends count: with from 0 and to 0.25, 25 of 100 passes and 26 does not.
    if (from <= r && r <= to) {
        active = true;
        return true;
    }
    return false;
}

// active is left out, so a new copy can still fire after this one has.
void CheckAttributeInRange::CloneCopy(CheckAttributeInRange& instance) {
    instance.from = from;
    instance.to = to;
    instance.attribute = attribute;
}

void CheckAttributeInRange::describe(engine::FieldList<CheckAttributeInRange>& f) {
    f.base<IConditionAbility>();  // so content can name it as an ability's condition
    f.field("from", &CheckAttributeInRange::from);
    f.field("to", &CheckAttributeInRange::to);
    f.field("attribute", &CheckAttributeInRange::attribute);
}

ENGINE_KIND(CheckAttributeInRange);

#pragma once
// Trigger condition: true once, when the owner's attribute over its maximum lies in
// [from, to]; false ever after for that clone (and false while the maximum is 0 or less, or
// the owner or the attribute is missing).

#include "combat/abilities/BaseConditionAbility.h"
#include "data/stats/AttributeItem.h"
#include "engine/data/Fields.h"

class CheckAttributeInRange : public BaseConditionAbility<CheckAttributeInRange> {
public:
    float from = 0;
    float to = 0;
    engine::Ref<AttributeItem> attribute;
    bool active = false;

    bool CheckCondition(AbilityController* controller) override;
    void CloneCopy(CheckAttributeInRange& instance) override;

    static void describe(engine::FieldList<CheckAttributeInRange>& f);
};

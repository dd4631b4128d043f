#pragma once
// Damage (and heals configured as negative damage): the value on the causes' stats, with a
// critical roll, armour, the attacker's early-damage hook and the shield for critical-capable
// items, lowers the attribute once and shows the number. Instant: it does not clone; one with
// a duration is cloned by the caster and never merges, so every hit lands.
#include "combat/nodes/BaseEffectController.h"
#include "data/stats/AttributeItem.h"

class ModifyAttribute : public BaseEffectController<ModifyAttribute> {
public:
    engine::Ref<AttributeItem> attribute;
    RPGValue modifyValue;
    bool hitAnimationTrigger = true;

    void CopySettingsTo(ModifyAttribute& clone) const;
    bool HaveToClone() override { return false; }
    void OnStart() override;
    static void describe(engine::FieldList<ModifyAttribute>& f);
};

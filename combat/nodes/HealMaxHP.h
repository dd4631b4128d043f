#pragma once
// Heals a share of the target's initial health, with no source (no causes, no hit feedback).
// Without a cast root the share is read on the character cause's stats; without either, nothing.
#include "combat/nodes/BaseEffectController.h"

class HealMaxHP : public BaseEffectController<HealMaxHP> {
public:
    RPGValue percentHealth;
    bool HaveToClone() override { return false; }
    void OnStart() override;
    static void describe(engine::FieldList<HealMaxHP>& f);
};

#pragma once
// Slows the target while it lasts: slowPercent is the percentage of speed taken away, read on
// the caster's stats and clamped to [0, 100] (50 halves the speed, 100 stops the target). A
// running slow is not added twice, and its end removes only the multiplier it added.
#include "combat/nodes/BaseEffectController.h"

class SlowEffect : public BaseEffectController<SlowEffect> {
public:
    RPGValue slowPercent{50.0};
    // The multiplier added (1 - slowPercent / 100); 0 while none is added.
    float cacheSlow = 0;
    bool isEffect = false;

    bool HaveToClone() override { return true; }
    void InitData(Character* affected, CombatNode* node, EffectItem* effectItem) override;
    void OnStart() override;
    void OnStop() override;
    void CopySettingsTo(SlowEffect& clone) const { clone.slowPercent = RPGValue::Copy(slowPercent); }
    static void describe(engine::FieldList<SlowEffect>& f);
};

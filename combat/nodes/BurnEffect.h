#pragma once
// Burns at start and every timeBetween seconds: the value on the causes' stats times a stat of
// the target.
#include "combat/nodes/BaseEffectController.h"
#include "data/stats/AttributeItem.h"
#include "data/stats/StatItem.h"

class BurnEffect : public BaseEffectController<BurnEffect> {
public:
    engine::Ref<AttributeItem> attribute;
    engine::Ref<StatItem> statBinding;
    RPGValue modifyValue;
    float timeBetween = 0.5f;
    // Seconds since the last burn; starts from 0 at every start.
    float currentTime = 0;

    void CopySettingsTo(BurnEffect& clone) const;
    bool HaveToClone() override { return true; }
    void OnStart() override;
    void OnUpdate() override;
    void Burn();
    static void describe(engine::FieldList<BurnEffect>& f);
};

#pragma once
// Changes an attribute at start and then every timeBetween seconds while it lasts.
#include "combat/nodes/BaseEffectController.h"
#include "data/stats/AttributeItem.h"

class ModifyAttributeOverTime : public BaseEffectController<ModifyAttributeOverTime> {
public:
    engine::Ref<AttributeItem> attribute;
    RPGValue modifyValue;
    float timeBetween = 0.5f;
    // Seconds since the last change; starts from 0 at every start.
    float currentTime = 0;

    void CopySettingsTo(ModifyAttributeOverTime& clone) const;
    bool HaveToClone() override { return true; }
    void OnStart() override;
    void OnUpdate() override;
    void Change();
    static void describe(engine::FieldList<ModifyAttributeOverTime>& f);
};

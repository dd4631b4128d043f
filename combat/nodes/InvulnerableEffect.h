#pragma once
// Turns every attribute change of the target into 0 while it lasts.
#include "combat/nodes/BaseEffectController.h"
#include "data/ObjectKey.h"
#include "data/stats/AttributeInstance.h"

class InvulnerableEffect : public BaseEffectController<InvulnerableEffect> {
public:
    bool HaveToClone() override { return true; }
    void OnStart() override;
    void OnStop() override;
    // The filter it installs: every change becomes 0.
    float OnEarlyModifyValue(AttributeInstance& attribute, double value, ObjectKey source, engine::SceneObject* sourceObject);
    static void describe(engine::FieldList<InvulnerableEffect>& f);

private:
    bool installed_ = false;
};

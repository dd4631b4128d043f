#pragma once
// Stops the target (speed multiplier 0) while it lasts.
#include "combat/nodes/BaseEffectController.h"

class StunEffect : public BaseEffectController<StunEffect> {
public:
    bool HaveToClone() override { return true; }
    void OnStart() override;
    void OnStop() override;
    static void describe(engine::FieldList<StunEffect>& f);

private:
    bool added_ = false;
};

#pragma once
// The target walks backwards (speed multiplier -1) while it lasts.
#include "combat/nodes/BaseEffectController.h"

class ScareEffect : public BaseEffectController<ScareEffect> {
public:
    bool HaveToClone() override { return true; }
    void OnStart() override;
    void OnStop() override;
    static void describe(engine::FieldList<ScareEffect>& f);

private:
    bool added_ = false;
};

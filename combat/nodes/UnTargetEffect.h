#pragma once
// The target cannot be chosen and runs at double speed without root motion while it lasts;
// its previous targetable and root-motion settings come back at the end.
#include "combat/nodes/BaseEffectController.h"

class UnTargetEffect : public BaseEffectController<UnTargetEffect> {
public:
    bool HaveToClone() override { return true; }
    void OnStart() override;
    void OnStop() override;
    static void describe(engine::FieldList<UnTargetEffect>& f);

private:
    bool added_ = false;
    bool previousTargetAble_ = true;
    bool previousRootMotion_ = false;
};

#pragma once
// Takes the target's whole health, with no source.
#include "combat/nodes/BaseEffectController.h"

class KillImmediately : public BaseEffectController<KillImmediately> {
public:
    bool HaveToClone() override { return false; }
    void OnStart() override;
    static void describe(engine::FieldList<KillImmediately>& f);
};

#pragma once
// Pushes the target along world forward by the force on the cast root's stats (the root
// owner's once the root's container is gone; the character cause's without a root). Instant.
#include "combat/nodes/BaseEffectController.h"

class KnockBackEffect : public BaseEffectController<KnockBackEffect> {
public:
    enum class CausedKnockbackDirections { BasedOnImpactNodePosition = 0, BaseOnRootPosition = 1, BasedOnOwnerPosition = 2 };

    RPGValue knockBackForce;
    // Configured data only: the push is along world forward whatever it says.
    CausedKnockbackDirections directionKnockBack = CausedKnockbackDirections::BasedOnImpactNodePosition;

    bool HaveToClone() override { return false; }
    void OnStart() override;
    static void describe(engine::FieldList<KnockBackEffect>& f);
};

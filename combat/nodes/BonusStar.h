#pragma once
// Grants the battle currency: bonus on the cast root's stats (the character cause's without a
// root), truncated, as "Star" of category "Currency" to the battle hero's record. Instant.
#include "combat/nodes/BaseEffectController.h"

namespace RPG::Scripts::Core {

class BonusStar : public BaseEffectController<BonusStar> {
public:
    RPGValue bonus;

    bool HaveToClone() override { return false; }
    void OnStart() override;
    static void describe(engine::FieldList<BonusStar>& f);
};

}  // namespace RPG::Scripts::Core

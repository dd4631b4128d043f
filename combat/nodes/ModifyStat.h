#pragma once
// Adds a stat modifier to the target while it lasts, its value read on the stats of the cause
// node's owner (the character cause's without a node); removed by source at the end.
#include "combat/nodes/BaseEffectController.h"
#include "data/stats/StatItem.h"
#include "data/stats/StatModType.h"

namespace RPG::Scripts::Core {

class ModifyStat : public BaseEffectController<ModifyStat> {
public:
    engine::Ref<StatItem> statID;
    RPGValue boosterValue;
    StatModType statModType = StatModType::Flat;

    bool HaveToClone() override { return true; }
    void OnStart() override;
    void OnStop() override;
    void CopySettingsTo(ModifyStat& clone) const;
    static void describe(engine::FieldList<ModifyStat>& f);
};

}  // namespace RPG::Scripts::Core

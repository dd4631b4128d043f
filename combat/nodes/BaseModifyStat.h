#pragma once
// Base of effects that hold one stat modifier on the affected fighter while they run: added
// at start with the effect as its source, removed by source at stop.
#include <memory>

#include "combat/nodes/BaseEffectController.h"
#include "data/stats/StatModiferConfig.h"

template <class T>
class BaseModifyStat : public BaseEffectController<T> {
public:
    // Shared with the prototype.
    std::shared_ptr<StatModiferConfig> modifyValue;

    void OnStart() override;
    void OnStop() override;
    void CopySettingsTo(T& clone) const { clone.modifyValue = modifyValue; }
};

#pragma once
// Base of effects that hold one stat modifier on the affected fighter while they run: added
// at start with the effect as its source, removed by source at stop.
#include <memory>

#include "combat/nodes/BaseEffectController.h"
#include "combat/fighter/Character.h"
#include "data/stats/StatHolder.h"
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

template <class T>
void BaseModifyStat<T>::OnStart() {
    EffectControllerCommon::OnStart();
    Character* target = this->AffectedCharacter();
    StatHolder* stats = target ? target->StatHolder() : nullptr;
    if (stats && modifyValue) stats->AddStatModifer(modifyValue->StatID(), modifyValue->Clone(ObjectKey(this)));
}

template <class T>
void BaseModifyStat<T>::OnStop() {
    EffectControllerCommon::OnStop();
    Character* target = this->AffectedCharacter();
    if (StatHolder* stats = target ? target->StatHolder() : nullptr) stats->RemoveAllStatModifierFromSource(ObjectKey(this));
}

#pragma once
// Control of a DIRECTION ability: holding shows its indicator object and releasing hides it,
// when it has one; none is ever made, so its touches have no visible effect.

#include "combat/abilities/ControlAbilityController.h"
#include "data/stats/RPGValue.h"
#include "engine/scene/SceneObject.h"

class DirectionControlAbilityController : public BaseControlAbilityController<DirectionControlAbilityController> {
public:
    // Carried; nothing reads it.
    RPGValue rangeSkill;
    engine::Ref<engine::SceneObject> cacheIndicatorAbility;

    void OnPressButton() override;
    void OnUnPressButton() override;
    void DeepCopy(DirectionControlAbilityController& newInstance) override { newInstance.rangeSkill = rangeSkill; }

    static void describe(engine::FieldList<DirectionControlAbilityController>& f);
};

#pragma once
// Control of a POINT ability: holding the button shows an aim indicator (a copy of
// `indicatorAbility` made at binding, inactive and without parent), scaled by `scale`
// evaluated on the ability root's stat container; releasing hides it.

#include "combat/abilities/ControlAbilityController.h"
#include "data/stats/RPGValue.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"

class PointControlAbilityController : public BaseControlAbilityController<PointControlAbilityController> {
public:
    engine::Ref<engine::ObjectTemplate> indicatorAbility;
    RPGValue scale{1};
    engine::Ref<engine::SceneObject> cacheIndicatorAbility;

    void Init(AbilityController* controller, AbilityButtonActive* btn) override;
    void OnPressButton() override;
    void OnUnPressButton() override;
    void DeepCopy(PointControlAbilityController& newInstance) override;
    // Also destroys the indicator copy.
    void Release() override;

    static void describe(engine::FieldList<PointControlAbilityController>& f);
};

#pragma once
// The unlock presentation popup: the feature's name and icon for 3 s of game time, and a copy
// of the icon flying to the feature's button (x and y each eased by its curve over timeMove).
// Arrival runs the event's completion and raises UnlockFeatureCompleteEvent (the home screen
// presents the next feature); the talents then ask for the rate prompt and the daily login
// opens its box. Without a button nothing flies and only the completion runs.

#include "engine/core/EventBus.h"
#include "engine/data/Fields.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIElement.h"
#include "home/UnlockFeatureEvent.h"

class UnlockFeature : public engine::Component, public engine::IBusListener<UnlockFeatureAnimationEvent> {
public:
    static constexpr float ShowSeconds = 3.0f;

    engine::Ref<UIElement> container;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> nameFeature;
    float timeMove = 1.0f;
    engine::AnimationCurve curveX = engine::AnimationCurve::linear(0, 0, 1, 1);
    engine::AnimationCurve curveY = engine::AnimationCurve::linear(0, 0, 1, 1);

    void OnBusEvent(const UnlockFeatureAnimationEvent& evt) override;
    void onEnable() override;
    void onDisable() override;

    static void describe(engine::FieldList<UnlockFeature>& f);

private:
    engine::Routine DelayAnimation(UnlockFeatureAnimationEvent evt);
    void arrive(const UnlockFeatureAnimationEvent& evt, engine::Ref<engine::SceneObject> flying);
};

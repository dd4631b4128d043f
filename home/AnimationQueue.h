#pragma once
// Staggered appearance: closes every element at once, then shows them one by one in array
// order, `delay` seconds of game time apart (the first at once). Plays when enabled and on
// PlayAnimation(); playing again starts over; disabling the component stops the sequence
// (the elements keep what they have). Missing elements are passed over without a wait.

#include <vector>

#include "engine/data/Fields.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "framework/ui/UIElement.h"

class AnimationQueue : public engine::Component {
public:
    std::vector<engine::Ref<UIElement>> elements;
    float delay = 0.1f;

    void PlayAnimation();

    void onEnable() override;
    void onDisable() override;

    static void describe(engine::FieldList<AnimationQueue>& f);

private:
    engine::Routine play();

    engine::RoutineHandle running_;
};

#pragma once
// Event-bus records of the feature unlocks: a feature was presented (lock buttons refresh),
// a presentation is asked for, and a presentation's icon reached its button.

#include <functional>
#include <string>

#include "data/GAME_FEATURE.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"

struct UnlockFeatureEvent {
    GAME_FEATURE feature = GAME_FEATURE::ALL;
};

struct UnlockFeatureAnimationEvent {
    std::function<void()> onComplete;
    std::string nameFeature;
    GAME_FEATURE feature = GAME_FEATURE::ALL;
    engine::Ref<engine::Sprite> icon;
    // The target lock button's object; absent: no flight.
    engine::Ref<engine::SceneObject> pos;
};

struct UnlockFeatureCompleteEvent {};

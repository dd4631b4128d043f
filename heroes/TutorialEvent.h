#pragma once
// Event-bus record of a tutorial marker showing or hiding: the tutorial manager lifts the
// marked object above its touch block and puts the hand on parentFocus.

#include "engine/scene/SceneObject.h"

struct TutorialEvent {
    engine::Ref<engine::SceneObject> tutorialObject;
    engine::Ref<engine::SceneObject> parentFocus;
    bool isShow = false;
};

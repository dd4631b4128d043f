#pragma once
// Process-wide combat hand-over slots. Nothing in the game reads or writes them yet.

#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"

class GlobalCombatVariables {
public:
    inline static engine::Ref<engine::SceneObject> MainPlayer;
    inline static engine::Ref<engine::SceneObject> selectTarget;
    inline static int slotAbility = 100;
};

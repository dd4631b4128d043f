#pragma once
// A shared variable holding a scene object, so screens can reach an object another screen
// registered (RegisterGOAddress). Null while nothing is registered; the handle reads absent
// once the object is destroyed.

#include "engine/scene/SceneObject.h"
#include "engine/state/SharedVariable.h"

class GameObjectVariable : public engine::SharedVariable<engine::Ref<engine::SceneObject>> {};

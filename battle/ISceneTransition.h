#pragma once
// The loading overlay as the battle sees it: the home layer owns it, above the battle, so
// the battle reaches it through this and finds it among the loaded scenes.

#include <string>

#include "engine/scene/SceneManager.h"

namespace Trovek {

class ISceneTransition {
public:
    virtual ~ISceneTransition() = default;
    // Starts a transition to the scene and returns at once.
    virtual void LoadScene(const std::string& scene, engine::LoadSceneMode mode) = 0;
};

}  // namespace Trovek

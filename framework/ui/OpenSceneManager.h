#pragma once
// A button target that loads a scene by name as the only scene (the load happens at the
// start of the next frame, so the button's own scene is not torn down under its click).

#include <string>

#include "engine/scene/Component.h"

class OpenSceneManager : public engine::Component {
public:
    void OpenScene(const std::string& name);
};

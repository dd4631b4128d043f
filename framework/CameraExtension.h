#pragma once

#include <string_view>

#include "engine/render/Camera.h"

class CameraExtension {
public:
    // The first active, enabled camera whose object has this name; null when none.
    static engine::Camera* getCameraByName(std::string_view name) { return engine::Camera::byName(name); }
};

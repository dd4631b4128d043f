#pragma once
// Where the world is heard from: a component for the camera object (kind "AudioListener",
// nothing to configure). The volume over every sound (0..1) and the pause switch that
// silences everything are global to the current world, so they are reached without one.

#include "engine/scene/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    static float volume();
    // Clamped to 0..1.
    static void volume(float value);
    static bool pause();
    static void pause(bool value);
};

}  // namespace engine

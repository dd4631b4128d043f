#pragma once
// The global listener of the current world: one volume over every sound (0..1) and a pause
// switch that silences everything.

namespace engine {

class AudioListener {
public:
    static float volume();
    // Clamped to 0..1.
    static void volume(float value);
    static bool pause();
    static void pause(bool value);
};

}  // namespace engine

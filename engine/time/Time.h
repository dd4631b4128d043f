#pragma once
// Frame time of the current world. Scaled values stop at time scale 0; unscaled ones go on.

namespace engine {

struct TimeState {
    float deltaTime = 0;           // scaled, this frame
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    double time = 0;                // scaled seconds since start
    double unscaledTime = 0;        // real seconds since start, summed frame by frame
    double fixedTime = 0;
    double fixedAccumulator = 0;     // scaled time not yet taken by fixed steps
    int frameCount = 0;
    int targetFrameRate = -1;       // -1: as fast as the display allows
    bool inFixedStep = false;
};

class Time {
public:
    // The fixed step inside fixed-step hooks. Inline (World.h): texts and steering ask every frame.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void timeScale(float value);  // negative values are taken as 0
    static double time();
    static double unscaledTime();
    static double realtimeSinceStartup() { return unscaledTime(); }
    static float fixedDeltaTime();
    static void fixedDeltaTime(float value);
    static int frameCount();
    static int targetFrameRate();
    static void targetFrameRate(int value);
};

}  // namespace engine

// deltaTime() is defined inline there: the world's header includes this one.
#include "engine/scene/World.h"

/*
 * Reads and changes the TimeState of whichever world is current, looked up again on each call, so
 * nothing is cached here when the current world changes.
 */
#include "engine/time/Time.h"

#include "engine/scene/World.h"

namespace engine {

static TimeState& state() { return World::current().time(); }

float Time::unscaledDeltaTime() { return state().unscaledDeltaTime; }
float Time::timeScale() { return state().timeScale; }
void Time::timeScale(float value) { state().timeScale = value > 0 ? value : 0; }
double Time::time() { return state().time; }
double Time::unscaledTime() { return state().unscaledTime; }
float Time::fixedDeltaTime() { return state().fixedDeltaTime; }
void Time::fixedDeltaTime(float value) {
    // Zero or less is ignored and the old step kept, whereas timeScale() turns negative values
    // into 0.
    if (value > 0) state().fixedDeltaTime = value;
}
int Time::frameCount() { return state().frameCount; }
int Time::targetFrameRate() { return state().targetFrameRate; }
void Time::targetFrameRate(int value) { state().targetFrameRate = value; }

}  // namespace engine

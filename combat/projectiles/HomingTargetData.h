#pragma once
// Settings of homing on a target, shared by a travel type and its steering handler.

#include "data/stats/RPGValue.h"
#include "engine/math/Vector3.h"

namespace engine {
template <class T>
class FieldList;
}

struct HomingTargetData {
    bool instantPosition = false;       // place the particle on its target at birth
    engine::Vector3 offsetTarget;
    bool instantTracingAngle = false;   // fly straight at the target, no turning
    float angleChangingSpeed = 0;       // degrees per second
    float accelerationAngle = 0;        // degrees per second per second
    float minSpeed = 1;                 // speed fraction when flying directly away
    bool limitTracingAngle = false;
    float limitAngle = 720;
    bool killParticleOnReachTarget = false;
    bool killParticleOnLostTarget = false;
    bool customHomingSpeed = false;
    RPGValue customHomingSpeedValue{10.0};  // only its constant is read
    bool tryHomingOnMissing = false;        // keep homing on the last point of a lost target
    bool updateTargetContinuous = false;
    float updateInterval = 0;               // seconds

    static void describe(engine::FieldList<HomingTargetData>& f);
};

#pragma once
// Settings of homing on a point, shared by a travel type and its steering handler.

#include <memory>

#include "combat/projectiles/HomingTargetParticleData.h"
#include "data/stats/RPGValue.h"
#include "engine/math/Vector3.h"

namespace engine {
template <class T>
class FieldList;
}

struct HomingPointData {
    bool instantPosition = false;
    engine::Vector3 offsetTarget;
    bool isManualTarget = false;
    // One record given to every particle when isManualTarget is set.
    std::shared_ptr<HomingTargetParticleData> manualTarget = std::make_shared<HomingTargetParticleData>();
    float angleChangingSpeed = 0;  // degrees per second
    float minSpeed = 1;
    bool killParticleOnReachTarget = false;
    float limitAngle = 720;
    bool customHomingSpeed = false;
    RPGValue customHomingSpeedValue{10.0};  // only its constant is read
    float lostLifeTimeReachTarget = 0;      // seconds of lifetime lost on reaching the point

    static void describe(engine::FieldList<HomingPointData>& f);
};

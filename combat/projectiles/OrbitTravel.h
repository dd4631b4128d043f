#pragma once
// Projectiles orbit the emitter about Y. The orbital speed follows the radius the pattern
// set (s / r radians per second), then the shape radius becomes radiusOrbit; a radius of 0
// leaves the orbit still.

#include "combat/projectiles/TravelProjectileController.h"
#include "data/stats/RPGValue.h"

class OrbitTravel : public TravelProjectileController {
public:
    bool alignmentDirection = false;
    RPGValue speedOrbit{0.0};
    RPGValue radiusOrbit{1.0};

    bool AlignmentDirection() const override { return alignmentDirection; }
    bool AttachPosition() const override { return true; }
    using TravelProjectileController::SetUp;
    void SetUp(ProjectileAbilityController* controller) override;

    static void describe(engine::FieldList<OrbitTravel>& f);
};

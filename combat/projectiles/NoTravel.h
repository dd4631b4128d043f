#pragma once
// Projectiles are not attached to their particles.

#include "combat/projectiles/TravelProjectileController.h"

class NoTravel : public TravelProjectileController {
public:
    bool alignmentDirection = false;

    bool AlignmentDirection() const override { return alignmentDirection; }

    static void describe(engine::FieldList<NoTravel>& f);
};

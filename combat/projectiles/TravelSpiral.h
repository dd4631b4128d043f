#pragma once
// Projectiles ride their particles as emitted; the spiral power is carried for designers.

#include "combat/projectiles/TravelProjectileController.h"

class TravelSpiral : public TravelProjectileControllerAttachSpawner {
public:
    float spiralPower = 0;  // nothing reads it

    static void describe(engine::FieldList<TravelSpiral>& f);
};

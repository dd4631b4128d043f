#pragma once
// Projectiles ride their particles as emitted.

#include "combat/projectiles/TravelProjectileController.h"

class ForwardTravel : public TravelProjectileControllerAttachSpawner {
public:

    static void describe(engine::FieldList<ForwardTravel>& f);
};

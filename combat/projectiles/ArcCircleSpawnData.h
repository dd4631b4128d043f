#pragma once
// Stat-bound burst count and cycles of a projectile emitter, and the arc its burst fans over.

#include "data/stats/RPGValue.h"

namespace engine {
template <class T>
class FieldList;
}

struct ArcCircleSpawnData {
    bool burstCountBinding = false;
    RPGValue burstCountValue{1.0};
    bool burstCycleBinding = false;
    RPGValue burstCycleValue{1.0};
    float angleSpread = 360;  // degrees

    ArcCircleSpawnData Clone() const { return *this; }

    static void describe(engine::FieldList<ArcCircleSpawnData>& f);
};

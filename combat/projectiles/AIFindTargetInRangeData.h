#pragma once
// The settings of a target finder, shared by reference between the set-up record that
// configures it and the finders it adds (never copied). A plain record is all zero; Default()
// gives the configured defaults.

#include <memory>

#include "combat/projectiles/TargetMode.h"
#include "data/stats/RPGValue.h"
#include "engine/math/Vector3.h"

class IStatContainer;

class AIFindTargetInRangeData {
public:
    engine::Vector3 offsetPosition{};  // nothing reads it
    bool checkRange = false;
    RPGValue rangeRadius;  // before the object's scale
    TargetMode targetMode = TargetMode::Nearest;
    bool autoFindTarget = false;  // nothing reads it
    bool updateContinuous = false;
    bool tryFindBestTarget = false;
    float frequency = 0;  // nothing reads it
    RPGValue limitTargetFind;

    // Range 5, nearest, automatic, frequency 0.1, one target.
    static std::shared_ptr<AIFindTargetInRangeData> Default();

    // Binds the range and the limit to the container (no caller in the game).
    void Init(IStatContainer* statHolder);

    static void describe(engine::FieldList<AIFindTargetInRangeData>& f);
};

#pragma once
// Bonus of a weapon level as a fraction: 0 below level 2, then the factor of the level
// (level 2 the first, the last one for every level beyond). The base is ignored.

#include <string>
#include <vector>

#include "data/IProgressLevel.h"
#include "engine/data/Fields.h"

class TrovekDamageWeapon : public IProgressLevel {
public:
    std::vector<float> factors{0.42f, 0.84f, 1.25f};

    double GetValueAtLevel(double baseUnit, int level) const override;
    // The value at the level as plain text.
    std::string GetStringExtraAtLevel(double baseUnit, int level) const override;

    static void describe(engine::FieldList<TrovekDamageWeapon>& f);
};

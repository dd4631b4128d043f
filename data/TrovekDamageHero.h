#pragma once
// Hero damage by level: from level 2 on, step added for every odd level that is not a
// multiple of 15, and the sum multiplied by 1 + stepPercent for every multiple of 15 (the
// factor in single precision). Below level 2, the base.

#include <string>

#include "data/IProgressLevel.h"
#include "engine/data/Fields.h"

class TrovekDamageHero : public IProgressLevel {
public:
    float step = 3;
    float stepPercent = 0.15f;

    double GetValueAtLevel(double baseUnit, int level) const override;
    // The value at the level as plain text.
    std::string GetStringExtraAtLevel(double baseUnit, int level) const override;

    static void describe(engine::FieldList<TrovekDamageHero>& f);
};

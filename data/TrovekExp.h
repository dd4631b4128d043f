#pragma once
// Experience curve: (level / x) raised to y, in single precision; the base is ignored. With
// the defaults (0.5, 2) that is (2 × level)², so level 3 needs 36.

#include <string>

#include "data/IProgressLevel.h"
#include "engine/data/Fields.h"
#include "engine/math/Vector2.h"

class TrovekExp : public IProgressLevel {
public:
    // x, y
    engine::Vector2 factor{0.5f, 2.0f};

    double GetValueAtLevel(double baseUnit, int level) const override;
    // The value at the level as plain text.
    std::string GetStringExtraAtLevel(double baseUnit, int level) const override;

    static void describe(engine::FieldList<TrovekExp>& f);
};

#pragma once
// Hero health by level: step added for every even level from 2 up that is not a multiple
// of 15.

#include <string>

#include "data/IProgressLevel.h"
#include "engine/data/Fields.h"

class TrovekHPHero : public IProgressLevel {
public:
    int step = 3;

    double GetValueAtLevel(double baseUnit, int level) const override;
    // The value at the level as plain text.
    std::string GetStringExtraAtLevel(double baseUnit, int level) const override;

    static void describe(engine::FieldList<TrovekHPHero>& f);
};

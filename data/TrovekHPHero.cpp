/*
 * Adds flat health on even levels, the counterpart of TrovekDamageHero's odd ones. Below level 2
 * the loop never runs and the base comes back.
 */
#include "data/TrovekHPHero.h"


#include "engine/core/Format.h"

double TrovekHPHero::GetValueAtLevel(double baseUnit, int level) const {
    double value = baseUnit;
    for (int i = 2; i <= level; ++i)
        if (i % 2 == 0 && i % 15 != 0) value += step;
    // Level 30 has 14 counted levels (2 to 28), so the default adds 42.
    return value;
}

std::string TrovekHPHero::GetStringExtraAtLevel(double baseUnit, int level) const {
    return engine::toString(GetValueAtLevel(baseUnit, level));
}

void TrovekHPHero::describe(engine::FieldList<TrovekHPHero>& f) {
    f.base<IProgressLevel>();
    f.field("step", &TrovekHPHero::step);
}

ENGINE_KIND(TrovekHPHero);

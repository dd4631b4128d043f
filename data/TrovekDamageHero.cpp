/*
 * Walks the levels from 2 up, collecting flat steps and a multiplier apart, and multiplies once at
 * the end.
 */
#include "data/TrovekDamageHero.h"


#include "engine/core/Format.h"

double TrovekDamageHero::GetValueAtLevel(double baseUnit, int level) const {
    if (level < 2) return baseUnit;
    double value = baseUnit;
    float factor = 1;
    for (int i = 2; i <= level; ++i) {
        // Tested first, so level 15, though odd, adds no step. The factor adds up rather than
        // compounds: level 30 gives 1.30 by default.
        if (i % 15 == 0) factor += stepPercent;
        else if (i % 2 == 1) value += static_cast<double>(step);
    }
    // Base 10 at level 15 with the defaults: six steps make 28, times 1.15 is about 32.2.
    return value * static_cast<double>(factor);
}

std::string TrovekDamageHero::GetStringExtraAtLevel(double baseUnit, int level) const {
    return engine::toString(GetValueAtLevel(baseUnit, level));
}

void TrovekDamageHero::describe(engine::FieldList<TrovekDamageHero>& f) {
    f.base<IProgressLevel>();
    f.field("step", &TrovekDamageHero::step);
    f.field("stepPercent", &TrovekDamageHero::stepPercent);
}

ENGINE_KIND(TrovekDamageHero);

/*
 * Scales the base by the chapter read at the moment of the call; the level argument changes
 * nothing.
 */
#include "data/TrovekBossDamage.h"

#include <cmath>

#include "data/IChapterProgress.h"
#include "engine/core/Format.h"

double TrovekBossDamage::GetValueAtLevel(double baseUnit, int) const {
    const int chapter = IChapterProgress::chapter();
    // The exponent is 0 at chapter 30, which gives exactly the base; chapter 29 gives about base /
    // 1.05.
    return static_cast<double>(std::pow(1.05f, static_cast<float>(chapter - 30))) * baseUnit;
}

std::string TrovekBossDamage::GetStringExtraAtLevel(double baseUnit, int level) const {
    return engine::toString(GetValueAtLevel(baseUnit, level));
}

void TrovekBossDamage::describe(engine::FieldList<TrovekBossDamage>& f) {
    f.base<IProgressLevel>();
}

ENGINE_KIND(TrovekBossDamage);

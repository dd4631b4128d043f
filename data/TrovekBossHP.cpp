/*
 * Adds a chapter part that grows exponentially to a wave part that grows linearly, both read at
 * call time; the level is ignored.
 */
#include "data/TrovekBossHP.h"

#include <cmath>

#include "data/IChapterProgress.h"
#include "engine/core/Format.h"

double TrovekBossHP::GetValueAtLevel(double baseUnit, int) const {
    const int chapter = IChapterProgress::chapter();
    const int wave = IChapterProgress::wave();
    // The wave part is not scaled by the chapter: chapter 1, wave 11 gives about (1.15 + 5) ×
    // base.
    return static_cast<double>(std::pow(1.15f, static_cast<float>(chapter))) * baseUnit +
           static_cast<double>(wave) * baseUnit / static_cast<double>(2.2f);
}

std::string TrovekBossHP::GetStringExtraAtLevel(double baseUnit, int level) const {
    return engine::toString(GetValueAtLevel(baseUnit, level));
}

void TrovekBossHP::describe(engine::FieldList<TrovekBossHP>& f) {
    f.base<IProgressLevel>();
}

ENGINE_KIND(TrovekBossHP);

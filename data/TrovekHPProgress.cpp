/*
 * Multiplies the base by a quadratic chapter factor and a linear wave factor, both read at call
 * time; the level is ignored.
 */
#include "data/TrovekHPProgress.h"


#include "data/IChapterProgress.h"
#include "engine/core/Format.h"

double TrovekHPProgress::GetValueAtLevel(double baseUnit, int) const {
    const int c = IChapterProgress::chapter();
    const int w = IChapterProgress::wave();
    // Chapter 10 gives 3 + 5.5 = 8.5. Wave 0 leaves that unchanged, while wave 41 multiplies it by
    // about 6.
    const float k = static_cast<float>(c * c) * 0.03f + static_cast<float>(c + 1) * 0.5f;
    const float m = static_cast<float>(w) / 8.2f + 1.0f;
    return (static_cast<double>(k) * baseUnit) * static_cast<double>(m);
}

std::string TrovekHPProgress::GetStringExtraAtLevel(double baseUnit, int level) const {
    return engine::toString(GetValueAtLevel(baseUnit, level));
}

void TrovekHPProgress::describe(engine::FieldList<TrovekHPProgress>& f) {
    f.base<IProgressLevel>();
}

ENGINE_KIND(TrovekHPProgress);

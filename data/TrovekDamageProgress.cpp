/*
 * Derives enemy damage from the current chapter and the base alone; the level is ignored.
 */
#include "data/TrovekDamageProgress.h"

#include <algorithm>

#include "data/IChapterProgress.h"
#include "engine/core/Format.h"

double TrovekDamageProgress::GetValueAtLevel(double baseUnit, int) const {
    const int c = IChapterProgress::chapter();
    const float base = static_cast<float>(baseUnit);
    // Chapter 10 with base 100: (0.3 + 0.025) × 100 + 3 = 35.5. Chapter 5 gives 5 − 2 = 3, which
    // the floor lifts to 10.
    const float t = (static_cast<float>(c - 4) * 0.05f + static_cast<float>((c - 5) * (c - 5)) * 0.001f) * base +
                    static_cast<float>(c - 7);
    return static_cast<double>(std::max(t, 10.0f));
}

std::string TrovekDamageProgress::GetStringExtraAtLevel(double baseUnit, int level) const {
    return engine::toString(GetValueAtLevel(baseUnit, level));
}

void TrovekDamageProgress::describe(engine::FieldList<TrovekDamageProgress>& f) {
    f.base<IProgressLevel>();
}

ENGINE_KIND(TrovekDamageProgress);

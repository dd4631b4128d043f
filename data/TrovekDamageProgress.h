#pragma once
// Enemy damage by chapter, all in single precision: ((C − 4) × 0.05 + (C − 5)² × 0.001) ×
// base + (C − 7), at least 10. The wave plays no part.

#include <string>

#include "data/IProgressLevel.h"
#include "engine/data/Fields.h"

class TrovekDamageProgress : public IProgressLevel {
public:
    double GetValueAtLevel(double baseUnit, int level) const override;
    // The value at the level as plain text.
    std::string GetStringExtraAtLevel(double baseUnit, int level) const override;

    static void describe(engine::FieldList<TrovekDamageProgress>& f);
};

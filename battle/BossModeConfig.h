#pragma once
// The settings of one boss-duel variant, one entry per variant in the game configuration.
// Only the list exists so far; the duel fills in its settings.

#include "engine/data/Fields.h"

namespace Trovek {

class BossModeConfig {
public:
    static void describe(engine::FieldList<BossModeConfig>& f);
};

}  // namespace Trovek

#pragma once
// The saved record of one boss-duel variant. It carries nothing yet; the duel gives it its
// fields.

#include "engine/data/Fields.h"

namespace Trovek {

class BossInfoSave {
public:
    static void describe(engine::FieldList<BossInfoSave>& f);
};

}  // namespace Trovek

#pragma once
// The weapon board's offer tables. Only the asset exists so far, so that the hub can hold
// it; the board gives it its tables.

#include "engine/data/Fields.h"
#include "framework/GlobalConfig.h"

namespace Trovek {

class RollWeapon : public GlobalConfig<RollWeapon> {
public:
    static void describe(engine::FieldList<RollWeapon>& f);
};

}  // namespace Trovek

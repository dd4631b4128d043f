#include "battle/RollWeapon.h"

#include "engine/data/Kinds.h"

namespace Trovek {

void RollWeapon::describe(engine::FieldList<RollWeapon>&) {}

}  // namespace Trovek

ENGINE_KIND(Trovek::RollWeapon);

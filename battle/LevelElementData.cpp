#include "battle/LevelElementData.h"

namespace Trovek {

void LevelElementData::describe(engine::FieldList<LevelElementData>& f) { f.field("zoneId", &LevelElementData::zoneId); }

}  // namespace Trovek

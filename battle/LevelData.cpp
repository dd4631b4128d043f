#include "battle/LevelData.h"

#include "engine/data/Kinds.h"

namespace Trovek {

void LevelData::describe(engine::FieldList<LevelData>& f) { f.field("zones", &LevelData::zones); }

}  // namespace Trovek

ENGINE_KIND(Trovek::LevelData);

#include "battle/BattleManager.h"

#include "engine/data/Kinds.h"

namespace Trovek {

void BattleManager::describe(engine::FieldList<BattleManager>&) {}

}  // namespace Trovek

ENGINE_KIND(Trovek::BattleManager);

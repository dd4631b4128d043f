#pragma once
// A shared list of boss-duel records.

#include "battle/BossInfoSave.h"
#include "engine/state/SharedList.h"

namespace Trovek {

class ScriptableListBossInfoSave : public engine::SharedList<BossInfoSave> {};

}  // namespace Trovek

#pragma once
// A shared event carrying a boss-duel record.

#include "battle/BossInfoSave.h"
#include "engine/state/SharedEvent.h"

namespace Trovek {

class ScriptableEventBossInfoSave : public engine::SharedEvent<BossInfoSave> {};

}  // namespace Trovek

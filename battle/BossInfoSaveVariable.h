#pragma once
// A shared variable holding one boss-duel record.

#include "battle/BossInfoSave.h"
#include "engine/state/SharedVariable.h"

namespace Trovek {

class BossInfoSaveVariable : public engine::SharedVariable<BossInfoSave> {};

}  // namespace Trovek

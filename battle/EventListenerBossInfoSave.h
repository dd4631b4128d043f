#pragma once
// Answers boss-duel record events with callbacks wired in the scene, while enabled.

#include "battle/BossInfoSave.h"
#include "engine/state/SharedEventListener.h"

namespace Trovek {

class EventListenerBossInfoSave : public engine::SharedEventListener<BossInfoSave> {};

}  // namespace Trovek

#pragma once
// Answers weapon-configuration events with callbacks wired in the scene, while enabled.

#include "battle/WeaponConfig.h"
#include "engine/state/SharedEventListener.h"

namespace Trovek {

class EventListenerWeaponConfig : public engine::SharedEventListener<engine::Ref<Sabrel::UI::Battle::WeaponConfig>> {};

}  // namespace Trovek

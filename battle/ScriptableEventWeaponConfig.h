#pragma once
// A shared event carrying a weapon configuration; the board raises one to show a weapon's details.

#include "battle/WeaponConfig.h"
#include "engine/state/SharedEvent.h"

namespace Trovek {

class ScriptableEventWeaponConfig : public engine::SharedEvent<engine::Ref<Sabrel::UI::Battle::WeaponConfig>> {};

}  // namespace Trovek

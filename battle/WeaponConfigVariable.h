#pragma once
// A shared variable holding a weapon configuration.

#include "battle/WeaponConfig.h"
#include "engine/state/SharedVariable.h"

namespace Trovek {

class WeaponConfigVariable : public engine::SharedVariable<engine::Ref<Sabrel::UI::Battle::WeaponConfig>> {};

}  // namespace Trovek

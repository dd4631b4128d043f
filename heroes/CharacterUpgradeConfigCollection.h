#pragma once
// A shared list of hero upgrade settings, kept for designers; the game reads each hero's own
// CharacterItem::upgradeConfig instead.

#include "data/CharacterUpgradeConfig.h"
#include "engine/state/SharedList.h"

class CharacterUpgradeConfigCollection : public engine::SharedList<CharacterUpgradeConfig> {};

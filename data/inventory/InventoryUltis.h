#pragma once
// The change channel shared by every inventory. The game manager and the currency and
// inventory displays listen here; each change is sent here first, then on the inventory's
// own channel.

#include "data/inventory/BehaviorInventoryEvent.h"
#include "engine/core/Signal.h"

class InventoryUltis {
public:
    inline static engine::Signal<const BehaviorInventoryEvent&> onInventoryChangeEvent;
};

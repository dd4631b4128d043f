#pragma once
// A shared variable holding one inventory stack: the merge screen's main item, written by the
// item detail panel and by the merge screen. It holds the stack by shared pointer, so the
// variable and the inventory it came from change the same stack; null when none is chosen.

#include <memory>

#include "data/inventory/SlotInventory.h"
#include "engine/state/SharedVariable.h"

class SlotInventoryVariable : public engine::SharedVariable<std::shared_ptr<SlotInventory>> {};

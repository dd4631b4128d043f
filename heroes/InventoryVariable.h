#pragma once
// A shared variable holding an inventory. It holds it by shared pointer, so that it can
// point at an inventory owned elsewhere (the save record's main inventory, the battle hero's
// own) and the holder and every reader change the same one. A configured value ("value":
// {"slots": [...]}) is an inventory of the variable's own.

#include <memory>

#include "data/inventory/Inventory.h"
#include "engine/state/SharedVariable.h"

class InventoryVariable : public engine::SharedVariable<std::shared_ptr<Inventory>> {};

#pragma once
// Inventory helpers: the database look-up of an inventory item and the use of an item's
// effects.

#include <memory>
#include <string_view>

#include "data/inventory/BaseItem.h"

class CategoryItem;
class IOwnerInventory;
class SlotInventory;

namespace engine {
class SceneObject;
}

namespace RPG::Scripts::Inventory {

class RPGUltis {
public:
    // The database's inventory item with that id in that category; null when absent (also
    // without a database, or when the item there is of another kind). An empty category id
    // stands for items without a category.
    static BaseItem* GetItem(std::string_view itemID, const CategoryItem* category);
    static BaseItem* GetItem(std::string_view itemID, std::string_view categoryID);

    // Runs the item's use effects for the stack: each prototype is cloned, given the instance
    // object and initialised with (owner, item, slot); with an owner the owner runs it,
    // without one it starts and ends at once.
    static void UseItem(BaseItem* item, IOwnerInventory* owner, engine::SceneObject* instanceObject,
                        std::shared_ptr<SlotInventory> slot);
};

}  // namespace RPG::Scripts::Inventory

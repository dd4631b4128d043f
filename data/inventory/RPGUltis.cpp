/*
 * Finds inventory items in the game database and sets an item's use effects going. UseItem clones
 * each of the item's prototypes, prepares the clone and then either hands it to the owner or runs
 * its start and end on the spot.
 */
#include "data/inventory/RPGUltis.h"

#include "data/GameDatabase.h"
#include "data/inventory/IBaseUseItemController.h"
#include "data/inventory/IOwnerInventory.h"

namespace RPG::Scripts::Inventory {

BaseItem* RPGUltis::GetItem(std::string_view itemID, const CategoryItem* category) {
    auto database = GameDatabase::Instance();
    return database ? database->GetItem<BaseItem>(itemID, category) : nullptr;
}

BaseItem* RPGUltis::GetItem(std::string_view itemID, std::string_view categoryID) {
    auto database = GameDatabase::Instance();
    if (!database) return nullptr;
    // Stacks of an item without a category carry an empty category id.
    if (categoryID.empty()) return database->GetItem<BaseItem>(itemID, static_cast<const CategoryItem*>(nullptr));
    return database->GetItem<BaseItem>(itemID, categoryID);
}

void RPGUltis::UseItem(BaseItem* item, IOwnerInventory* owner, engine::SceneObject* instanceObject,
                       std::shared_ptr<SlotInventory> slot) {
    if (!item) return;
    // A copy: a use effect may reach the item while it starts.
    const auto prototypes = item->GetUseItemControllers(slot.get());
    for (const auto& prototype : prototypes) {
        // A missing prototype or a clone that comes back null is skipped, so one gap does not stop
        // the remaining effects.
        if (!prototype) continue;
        std::shared_ptr<IBaseUseItemController> clone = prototype->Clone();
        if (!clone) continue;
        // The instance object is set before Init, and both come before either branch below can run
        // the effect.
        clone->InstanceObject(instanceObject);
        clone->Init(owner, item, slot);
        if (owner) {
            owner->AddUseItemController(clone);
        } else {
            // With no owner to keep the clone, it must be ended here; it gets no time between
            // start and end.
            clone->OnStart();
            clone->OnDestroy();
        }
    }
}

}  // namespace RPG::Scripts::Inventory

#pragma once
// An item that can sit in an inventory: currencies, materials, equipment, reward packages.
// The weight of one unit decides stacking (see Inventory.h); the use effects are prototypes
// that every use clones.

#include <memory>
#include <vector>

#include "data/BaseAbstractItem.h"
#include "data/inventory/IExtendData.h"

class IBaseUseItemController;
class SlotInventory;

namespace RPG::Scripts::Inventory {

class BaseItem : public BaseAbstractItem {
public:
    BaseItem();
    ~BaseItem() override;

    // Weight of one unit; a stack holds as many whole units as weigh 1 at most. 0: no limit.
    float weightInventory = 0;
    // Using the item consumes the units used.
    bool removeAfterUse = false;
    // Used at once when it enters an inventory (and when a loaded inventory is prepared).
    bool useIfExistInventory = false;
    // Prototypes of the item's use effects.
    std::vector<std::shared_ptr<IBaseUseItemController>> useItemControllers;
    // Base rank, used when a stack has no per-stack data.
    int rank = 0;

    // New per-stack data for a stack of this item: an ItemInstance at level 1, new on every call.
    virtual std::unique_ptr<IExtendData> Data() const;
    // The use-effect prototypes; the stack is not consulted.
    virtual const std::vector<std::shared_ptr<IBaseUseItemController>>& GetUseItemControllers(
        const SlotInventory* slot) const;

    // Whether the item is worn (implements IEquipAble).
    bool IsEquipAble() const;
    // The id of the item's category; "" without one.
    std::string CategoryID() const;

    static void describe(engine::FieldList<BaseItem>& f);
};

}  // namespace RPG::Scripts::Inventory

#pragma once
// One stack of an inventory: an amount of one item (item id plus category id) with its own
// per-stack data. Only `item`, `category`, `quantity` and `dataExtend` are saved; the back
// link to the inventory, the item cache and the placeholder flag are rebuilt at run time.
//
// Inventories hold their stacks through shared pointers, so a stack handed out (by AddItem,
// in a change record, to a use effect) stays valid after it left its inventory.

#include <memory>
#include <string>

#include "data/inventory/BaseItem.h"
#include "data/inventory/IExtendData.h"
#include "engine/data/Fields.h"

class Inventory;

class SlotInventory {
public:
    SlotInventory();
    SlotInventory(std::string item_, std::string category_, int quantity_, std::unique_ptr<IExtendData> data = nullptr);
    ~SlotInventory();
    SlotInventory(SlotInventory&&) noexcept;
    SlotInventory& operator=(SlotInventory&&) noexcept;

    std::string item;
    std::string category;
    int quantity = 0;
    // Polymorphic; null when the stack has none.
    std::unique_ptr<IExtendData> dataExtend;
    // Placeholder stacks that list screens use to pad a grid.
    bool isEmpty = false;

    // The item asset, looked up by id and category id and cached; looked up again while the
    // cache is empty, so a missing item yields null on every call.
    // Inline while cached: the rules check reads every stack's item every frame.
    RPG::Scripts::Inventory::BaseItem* GetItem() const {
        if (auto* cached = _baseItem.get()) [[likely]]
            return cached;
        return lookUpItem();
    }
    RPG::Scripts::Inventory::BaseItem* Item() const { return GetItem(); }
    template <class T>
    T* GetItem() const {
        return dynamic_cast<T*>(GetItem());
    }

    // A placeholder, or a stack without item id.
    bool Empty() const { return isEmpty || item.empty(); }
    void Empty(bool value) { isEmpty = value; }

    // The inventory that holds (or last held) the stack; null once that inventory is gone.
    Inventory* MainInventory() const;
    void MainInventory(Inventory* value);

    // -1 for an empty stack, else the per-stack rank, else the item's base rank (0 without item).
    int GetRank() const;
    int Rank() const { return GetRank(); }
    // -1 for an empty stack, else the per-stack sub-rank, else 0.
    int GetRank1() const;
    int Rank1() const { return GetRank1(); }

    static void describe(engine::FieldList<SlotInventory>& f);

private:
    RPG::Scripts::Inventory::BaseItem* lookUpItem() const;

    std::weak_ptr<Inventory*> mainInventory;
    mutable engine::Ref<RPG::Scripts::Inventory::BaseItem> _baseItem;
};

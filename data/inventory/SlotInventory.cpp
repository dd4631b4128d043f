/*
 * Implements a stack's links to the outside: its item asset, found by id and category and then
 * cached, and the inventory that holds it. The ranks are read from the per-stack data first, with
 * the item asset as a fallback for the main rank only.
 */
#include "data/inventory/SlotInventory.h"

#include "data/inventory/Inventory.h"
#include "data/inventory/RPGUltis.h"

SlotInventory::SlotInventory() = default;

SlotInventory::SlotInventory(std::string item_, std::string category_, int quantity_, std::unique_ptr<IExtendData> data)
    : item(std::move(item_)), category(std::move(category_)), quantity(quantity_), dataExtend(std::move(data)) {}

SlotInventory::~SlotInventory() = default;
SlotInventory::SlotInventory(SlotInventory&&) noexcept = default;
SlotInventory& SlotInventory::operator=(SlotInventory&&) noexcept = default;

RPG::Scripts::Inventory::BaseItem* SlotInventory::lookUpItem() const {
    // A failed look-up stores null, which is what makes GetItem come back here on the next call.
    _baseItem.reset(RPG::Scripts::Inventory::RPGUltis::GetItem(item, category));
    return _baseItem.get();
}

Inventory* SlotInventory::MainInventory() const {
    // The weak link goes to a shared cell that holds the inventory's pointer, not to the inventory
    // itself; once the cell is gone, lock fails and the result is null.
    auto link = mainInventory.lock();
    return link ? *link : nullptr;
}

void SlotInventory::MainInventory(Inventory* value) {
    mainInventory = value ? value->link() : std::weak_ptr<Inventory*>();
}

int SlotInventory::GetRank() const {
    if (Empty()) return -1;
    // Per-stack data wins even when its rank is below the item's base rank; the asset is looked up
    // only for a stack without such data.
    if (dataExtend) return dataExtend->Rank();
    const auto* baseItem = GetItem();
    return baseItem ? baseItem->rank : 0;
}

int SlotInventory::GetRank1() const {
    if (Empty()) return -1;
    return dataExtend ? dataExtend->Rank1() : 0;
}

void SlotInventory::describe(engine::FieldList<SlotInventory>& f) {
    f.field("item", &SlotInventory::item);
    f.field("category", &SlotInventory::category);
    f.field("quantity", &SlotInventory::quantity);
    f.field("dataExtend", &SlotInventory::dataExtend);
}

/*
 * Supplies the defaults that concrete items build on: per-stack data, use effects, and the
 * wearable and category queries. Data and GetUseItemControllers are virtual, so a subclass can
 * replace either.
 */
#include "data/inventory/BaseItem.h"

#include "data/CategoryItem.h"
#include "data/inventory/IBaseUseItemController.h"
#include "data/inventory/IEquipAble.h"
#include "data/inventory/ItemInstance.h"

namespace RPG::Scripts::Inventory {

BaseItem::BaseItem() = default;
BaseItem::~BaseItem() = default;

// The caller owns the result, so no two stacks share one level.
std::unique_ptr<IExtendData> BaseItem::Data() const { return std::make_unique<ItemInstance>(); }

const std::vector<std::shared_ptr<IBaseUseItemController>>& BaseItem::GetUseItemControllers(
    const SlotInventory*) const {
    // A reference to the item's own list: changing a prototype through it changes the item for
    // every stack.
    return useItemControllers;
}

// Decided by the concrete class, so a subclass becomes wearable by inheriting IEquipAble, with no
// flag to set.
bool BaseItem::IsEquipAble() const { return dynamic_cast<const IEquipAble*>(this) != nullptr; }

std::string BaseItem::CategoryID() const {
    const CategoryItem* c = categoryItem.get();
    return c ? c->ID : std::string();
}

void BaseItem::describe(engine::FieldList<BaseItem>& f) {
    f.base<BaseAbstractItem>();
    f.field("weightInventory", &BaseItem::weightInventory);
    f.field("removeAfterUse", &BaseItem::removeAfterUse);
    f.field("useIfExistInventory", &BaseItem::useIfExistInventory);
    f.field("useItemControllers", &BaseItem::useItemControllers);
    f.field("rank", &BaseItem::rank);
}

}  // namespace RPG::Scripts::Inventory

ENGINE_KIND(RPG::Scripts::Inventory::BaseItem);

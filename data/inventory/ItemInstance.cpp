/*
 * Describes the stack data together with its three bases. The raw members are listed, not the
 * getters, so a rank of -1 passes through as -1 although Rank() reads 0.
 */
#include "data/inventory/ItemInstance.h"

void ItemInstance::describe(engine::FieldList<ItemInstance>& f) {
    f.base<IExtendData>();
    f.base<ISellItem>();
    f.base<IEquipData>();
    f.field("levelItem", &ItemInstance::levelItem);
    f.field("priceHistory", &ItemInstance::priceHistory);
    f.field("indexSlot", &ItemInstance::indexSlot);
    f.field("rank", &ItemInstance::rank);
    f.field("rank1", &ItemInstance::rank1);
    f.field("isEquip", &ItemInstance::isEquip);
}

ENGINE_KIND(ItemInstance);

/*
 * Rolls one drop for the daily shop: one draw chooses between the key and equipment, and a second,
 * for equipment alone, chooses the item.
 */
#include "home/RandomItemDailyShop.h"

#include "data/GameDatabase.h"
#include "data/inventory/CharacterEquipmentItem.h"
#include "data/inventory/RPGUltis.h"
#include "engine/core/Random.h"
#include "engine/data/Kinds.h"

std::optional<ItemTreasureInfo> RandomItemDailyShop::ExtractData() const {
    ItemTreasureInfo drop;
    drop.quantity = 1;
    drop.rank = 0;
    // A draw of 0.25 gives the key; 0.6 goes on to equipment.
    if (engine::Random::value() < KeyChance) {
        drop.item = RPG::Scripts::Inventory::RPGUltis::GetItem("Key2", "Currency");
    } else if (const GameDatabase* database = GameDatabase::Instance().get()) {
        const std::vector<CharacterEquipmentItem*> equipment = database->GetItems<CharacterEquipmentItem>();
        // The upper bound is excluded, so five items give indexes 0 to 4; an empty list must skip
        // the draw, having no index to give.
        if (!equipment.empty())
            drop.item = equipment[static_cast<size_t>(engine::Random::range(0, static_cast<int>(equipment.size())))];
    }
    // A null key also ends here: the roll does not fall back to equipment.
    if (!drop.item) return std::nullopt;
    return drop;
}

void RandomItemDailyShop::describe(engine::FieldList<RandomItemDailyShop>& f) {
    f.base<IExtract>();
    f.field("expUpLevel", &RandomItemDailyShop::expUpLevel);
}

ENGINE_KIND(RandomItemDailyShop);

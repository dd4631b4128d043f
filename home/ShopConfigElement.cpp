/*
 * Turns a roll rule into a shop entry ready for sale.
 */
#include "home/ShopConfigElement.h"

#include "engine/core/Random.h"

std::optional<ShopElementShop> ShopConfigElement::ToItemShop(const std::string& id) const {
    if (!reward) return std::nullopt;
    const std::optional<ItemTreasureInfo> drop = reward->ExtractData();
    if (!drop || !drop->item) return std::nullopt;
    ShopElementShop entry;
    entry.id = id;
    // The entry keeps the item's ID and category, not a pointer to the item.
    entry.item = drop->item->ID;
    entry.category = drop->item->CategoryID();
    entry.quantity = drop->quantity;
    entry.rank = drop->rank;
    // Bounds of 100 and 200 give prices from 100 to 199.
    entry.price = engine::Random::range(priceFrom, priceTo);
    // A missing currency item also leaves gem false.
    entry.gem = item && item->ID == "Gem";
    entry.sold = false;
    return entry;
}

void ShopConfigElement::describe(engine::FieldList<ShopConfigElement>& f) {
    f.field("reward", &ShopConfigElement::reward);
    f.field("item", &ShopConfigElement::item);
    f.field("priceFrom", &ShopConfigElement::priceFrom);
    f.field("priceTo", &ShopConfigElement::priceTo);
}

#pragma once
// One roll rule of the daily shop: what it rolls, the currency it asks and the price range
// (priceFrom included, priceTo excluded).

#include <memory>
#include <optional>
#include <string>

#include "data/inventory/BaseItem.h"
#include "data/inventory/IExtract.h"
#include "engine/data/Fields.h"
#include "home/ShopElementShop.h"

class ShopConfigElement {
public:
    std::shared_ptr<IExtract> reward;
    // "Gem" makes a gem price, "Coin" a coin price; the content check refuses any other item.
    engine::Ref<RPG::Scripts::Inventory::BaseItem> item;
    int priceFrom = 0;
    int priceTo = 0;

    // One roll: the drop's item, category, quantity and rank, a price drawn in
    // [priceFrom, priceTo) (priceFrom when the bounds meet), not sold. Absent when the rule
    // drops nothing.
    std::optional<ShopElementShop> ToItemShop(const std::string& id) const;

    static void describe(engine::FieldList<ShopConfigElement>& f);
};

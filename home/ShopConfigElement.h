#pragma once
// One roll rule of the daily shop: what it rolls, the currency it asks and the price range
// (priceFrom included, priceTo excluded).

#include <memory>

#include "data/inventory/BaseItem.h"
#include "data/inventory/IExtract.h"
#include "engine/data/Fields.h"

class ShopConfigElement {
public:
    std::shared_ptr<IExtract> reward;
    // A "Gem" item makes a gem price, any other a coin price.
    engine::Ref<RPG::Scripts::Inventory::BaseItem> item;
    int priceFrom = 0;
    int priceTo = 0;

    static void describe(engine::FieldList<ShopConfigElement>& f);
};

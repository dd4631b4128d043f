#pragma once
// One saved entry of the daily shop: the rolled item, its price in coins or gems, and whether
// it was bought today.

#include <string>

#include "engine/data/Fields.h"

struct ShopElementShop {
    // The cell index in decimal ("0" to "4"), "5" for every later slot.
    std::string id;
    bool sold = false;
    std::string item;
    std::string category;
    int quantity = 0;
    int rank = 0;
    int price = 0;
    bool gem = false;

    static void describe(engine::FieldList<ShopElementShop>& f) {
        f.field("id", &ShopElementShop::id);
        f.field("sold", &ShopElementShop::sold);
        f.field("item", &ShopElementShop::item);
        f.field("category", &ShopElementShop::category);
        f.field("quantity", &ShopElementShop::quantity);
        f.field("rank", &ShopElementShop::rank);
        f.field("price", &ShopElementShop::price);
        f.field("gem", &ShopElementShop::gem);
    }
};

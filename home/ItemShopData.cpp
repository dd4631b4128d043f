/*
 * Tests whether an offer contains a chest and maps the offer and its payment ways to named data
 * fields.
 */
#include "home/ItemShopData.h"

#include <algorithm>

#include "data/inventory/ItemPackage.h"
#include "engine/data/Kinds.h"

// One matching reward is enough. A null item, another item type or a package without openTreasure
// doesn't match, and an empty reward list gives false.
bool ItemShopData::OpensChest() const {
    return std::any_of(rewards.begin(), rewards.end(), [](const ItemWithQuantity& r) {
        auto* package = dynamic_cast<const ItemPackage*>(r.item.get());
        return package && package->openTreasure;
    });
}

void PaymentWay::describe(engine::FieldList<PaymentWay>& f) {
    f.field("paymentType", &PaymentWay::paymentType);
    f.field("prices", &PaymentWay::prices);
    f.field("countFreeWatch", &PaymentWay::countFreeWatch);
}

void ItemShopData::describe(engine::FieldList<ItemShopData>& f) {
    f.field("id", &ItemShopData::id);
    f.field("rewards", &ItemShopData::rewards);
    f.field("paymentWays", &ItemShopData::paymentWays);
    f.field("oneShot", &ItemShopData::oneShot);
}

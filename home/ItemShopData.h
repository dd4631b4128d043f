#pragma once
// An offer of the item shop: what one buy grants and the ways to pay for it.

#include <string>
#include <vector>

#include "data/inventory/ItemWithQuantity.h"
#include "data/inventory/PriceConfig.h"
#include "engine/data/EnumNames.h"
#include "engine/data/Fields.h"

enum class PaymentType { CurrencyExchange = 1, ADS = 2 };
ENGINE_ENUM_NAMES(PaymentType, CurrencyExchange, ADS);

struct PaymentWay {
    PaymentType paymentType = PaymentType::CurrencyExchange;
    // What one unit costs, each amount read at level 0.
    std::vector<PriceConfig> prices;
    // Buys (or videos) allowed per day through this way; 0 or less: not counted per day.
    int countFreeWatch = 0;

    static void describe(engine::FieldList<PaymentWay>& f);
};

struct ItemShopData {
    // Prefix of the per-button save keys.
    std::string id;
    std::vector<ItemWithQuantity> rewards;
    std::vector<PaymentWay> paymentWays;
    bool oneShot = false;

    // Whether a reward is a package the chest-opening screen opens (the only reward a unit
    // count multiplies).
    bool OpensChest() const;

    static void describe(engine::FieldList<ItemShopData>& f);
};

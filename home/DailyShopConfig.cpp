#include "home/DailyShopConfig.h"

void DailyShopConfig::describe(engine::FieldList<DailyShopConfig>& f) {
    f.field("dailySlots", &DailyShopConfig::dailySlots);
    f.field("lastSlotRandom", &DailyShopConfig::lastSlotRandom);
    f.field("countAds", &DailyShopConfig::countAds);
}

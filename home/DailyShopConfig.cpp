/*
 * Picks the rule for one shop cell and rolls it into an entry, and separately lists the faults of
 * the settings. GetItemShopSlot() chooses the rule and the id and leaves the rest to the rule's
 * ToItemShop(). Check() runs checkRule() over both rule lists and only returns what it finds, so a
 * reported rule can still be rolled.
 */
#include "home/DailyShopConfig.h"

#include "data/inventory/ItemExtractConfig.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

bool anyPositive(const std::vector<IntRandomConfig>& table) {
    for (const IntRandomConfig& row : table)
        if (row.weight > 0) return true;
    return false;
}

void checkRule(std::vector<engine::DataError>& out, const std::string& file, const std::string& path,
               const ShopConfigElement& rule) {
    if (!rule.reward) {
        // The table checks apply only to an ItemExtractConfig; another kind of roll passes without
        // them.
        out.emplace_back(file, path + "/reward", "a shop rule needs a roll");
    } else if (const auto* config = dynamic_cast<const ItemExtractConfig*>(rule.reward.get())) {
        // A table of rolls none of which can be drawn gives nothing (or quantity 0) every day.
        if (config->configRank && !config->quantityConfig.empty() && !anyPositive(config->quantityConfig))
            out.emplace_back(file, path + "/reward/quantityConfig", "no quantity roll has a positive weight");
        // An empty table is not reported, only one with rows of which none can be drawn, such as
        // weights 0 and 0.
        if (config->configRank && !config->rankConfig.empty() && !anyPositive(config->rankConfig))
            out.emplace_back(file, path + "/reward/rankConfig", "no rank roll has a positive weight");
    }
    // A missing price item becomes an empty ID, which fails the test below and is reported as
    // "none".
    const std::string currency = rule.item ? rule.item->ID : std::string();
    if (currency != "Coin" && currency != "Gem")
        out.emplace_back(
            file, path + "/item",
            "the price item must be \"Coin\" or \"Gem\", not \"" + (currency.empty() ? "none" : currency) + "\"");
    // Equal ends are a fixed price: 100..100 passes, while 100..50 and -1..10 are reported.
    if (rule.priceFrom < 0 || rule.priceTo < rule.priceFrom)
        out.emplace_back(file, path + "/priceFrom",
                         "the price range " + std::to_string(rule.priceFrom) + ".." + std::to_string(rule.priceTo) +
                             " must start at 0 or more and not run backwards");
}

}  // namespace

// Index 4 takes dailySlots[4] with id "4"; indices 5 and 6 draw separately from the pool, may get
// the same rule and share id "5". A negative index matches neither branch and ends as a missing
// rule.
std::optional<ShopElementShop> DailyShopConfig::GetItemShopSlot(int index) const {
    const ShopConfigElement* rule = nullptr;
    std::string id;
    if (index >= 0 && index < FixedSlots) {
        // A list that is too short leaves the rule null, which is logged below.
        if (index < static_cast<int>(dailySlots.size())) rule = &dailySlots[static_cast<size_t>(index)];
        id = std::to_string(index);
    } else if (index >= FixedSlots && !lastSlotRandom.empty()) {
        // The draw relies on range() leaving out its upper bound; the emptiness test above ensures
        // there is something to pick.
        rule = &lastSlotRandom[static_cast<size_t>(engine::Random::range(0, static_cast<int>(lastSlotRandom.size())))];
        id = "5";
    }
    if (!rule) {
        engine::Log::error("DailyShopConfig: no rule for cell " + std::to_string(index));
        return std::nullopt;
    }
    std::optional<ShopElementShop> entry = rule->ToItemShop(id);
    if (!entry) engine::Log::error("DailyShopConfig: the rule of cell " + std::to_string(index) + " dropped nothing");
    return entry;
}

std::vector<engine::DataError> DailyShopConfig::Check(const std::string& file, const std::string& path) const {
    std::vector<engine::DataError> out;
    if (static_cast<int>(dailySlots.size()) < FixedSlots)
        out.emplace_back(file, path + "/dailySlots",
                         "needs a rule for each of the five fixed cells, has " + std::to_string(dailySlots.size()));
    // The position goes into the path, so a bad price item in the third rule is reported under
    // "/dailySlots/2/item".
    for (size_t i = 0; i < dailySlots.size(); ++i)
        checkRule(out, file, path + "/dailySlots/" + std::to_string(i), dailySlots[i]);
    for (size_t i = 0; i < lastSlotRandom.size(); ++i)
        checkRule(out, file, path + "/lastSlotRandom/" + std::to_string(i), lastSlotRandom[i]);
    if (countAds < 0) out.emplace_back(file, path + "/countAds", "the rerolls a day cannot be negative");
    return out;
}

void DailyShopConfig::describe(engine::FieldList<DailyShopConfig>& f) {
    f.field("dailySlots", &DailyShopConfig::dailySlots);
    f.field("lastSlotRandom", &DailyShopConfig::lastSlotRandom);
    f.field("countAds", &DailyShopConfig::countAds);
}

/*
 * Validates the offer chain as it loads. Check walks every group, pack and reward and collects all
 * faults instead of stopping at the first; onAfterLoad logs them and leaves the data as loaded.
 * Packages get a closer look through alwaysDrops, since one that may open empty would make a pack
 * worth nothing.
 */
#include "home/EndlessTreasureConfig.h"

#include "data/inventory/ItemPackage.h"
#include "data/inventory/SimpleItemExtractConfig.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/data/Kinds.h"

namespace {

// Whether opening the package always gives at least one drop with an item.
bool alwaysDrops(const ItemPackage& package) {
    bool weighted = false;
    bool weightedAllGive = true;
    // A giving rule of weight 0 settles it at once. Otherwise every positive weight must give: 30
    // with an item and 70 without fails, since the empty rule could be picked. Negative weights
    // count for nothing.
    for (const auto& rule : package.items) {
        if (!rule) continue;
        const auto* fixed = dynamic_cast<const SimpleItemExtractConfig*>(rule.get());
        const bool gives = !fixed || fixed->item;  // other kinds pick their item themselves
        if (rule->weight == 0 && gives) return true;
        if (rule->weight > 0) {
            weighted = true;
            weightedAllGive = weightedAllGive && gives;
        }
    }
    return weighted && weightedAllGive;
}

}  // namespace

std::vector<engine::DataError> EndlessTreasureConfig::Check(const std::string& file) const {
    std::vector<engine::DataError> out;
    if (data.empty()) out.emplace_back(file, "/data", "the chain needs at least one group");
    for (size_t g = 0; g < data.size(); ++g)
        for (int p = 0; p < EndlessTreasureData::PackCount; ++p) {
            // Groups and rewards count from 0 but pack names from 1, as in
            // "/data/0/reward1/rewards/2/item".
            const std::string pack = "/data/" + std::to_string(g) + "/reward" + std::to_string(p + 1);
            const std::vector<RewardConfig>& rewards = data[g].Pack(p).rewards;
            if (rewards.empty()) out.emplace_back(file, pack + "/rewards", "a pack needs at least one reward");
            for (size_t r = 0; r < rewards.size(); ++r) {
                const std::string at = pack + "/rewards/" + std::to_string(r);
                const RewardConfig& reward = rewards[r];
                if (!reward.item) {
                    out.emplace_back(file, at + "/item", "a reward needs an item");
                    // The checks below read through the item, so a reward without one stops here.
                    continue;
                }
                if (reward.quantity <= 0)
                    out.emplace_back(file, at + "/quantity", "\"" + reward.item->ID + "\" needs a positive quantity");
                if (const auto* package = dynamic_cast<const ItemPackage*>(reward.item.get());
                    package && !alwaysDrops(*package))
                    out.emplace_back(file, at + "/item", "the package \"" + package->ID + "\" has no drop to give");
            }
        }
    return out;
}

void EndlessTreasureConfig::onAfterLoad() {
    GlobalConfig<EndlessTreasureConfig>::onAfterLoad();
    for (const engine::DataError& e : Check(engine::AssetDatabase::current().fileOf(*this)))
        engine::Log::error(std::string("EndlessTreasureConfig: ") + e.what());
}

void EndlessTreasureConfig::describe(engine::FieldList<EndlessTreasureConfig>& f) {
    f.field("data", &EndlessTreasureConfig::data);
}

ENGINE_KIND(EndlessTreasureConfig);

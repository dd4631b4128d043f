/*
 * Checks the reward lists when they are loaded, so bad content is reported before a claim meets
 * it. Check sends both lists through one helper that gathers every problem instead of stopping at
 * the first, and onAfterLoad logs the result. Nothing is cached: Playable repeats the whole walk
 * on each call.
 */
#include "home/DailyRewardContainer.h"

#include "data/inventory/ItemPackage.h"
#include "data/inventory/SimpleItemExtractConfig.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/data/Kinds.h"

namespace {

void checkList(std::vector<engine::DataError>& out, const std::string& file, const std::string& field,
               const std::vector<DailyRewardConfig>& list, int needed, const char* what) {
    // Only a shortage is an error; entries beyond the needed number are allowed and checked like
    // the rest.
    if (static_cast<int>(list.size()) < needed)
        out.emplace_back(file, "/" + field,
                         "needs " + std::to_string(needed) + " " + what + ", has " + std::to_string(list.size()));
    for (size_t i = 0; i < list.size(); ++i) {
        // Paths count from 0: the third day's first rule is "/listItemReward/2/rewards/0".
        const std::string entry = "/" + field + "/" + std::to_string(i) + "/rewards";
        if (list[i].rewards.empty()) out.emplace_back(file, entry, "no reward to give");
        for (size_t j = 0; j < list[i].rewards.size(); ++j) {
            const std::string at = entry + "/" + std::to_string(j);
            const ItemExtractConfig* rule = list[i].rewards[j].get();
            // Null has to be caught before the cast, which would also give null and let the rule
            // pass as another kind.
            if (!rule) {
                out.emplace_back(file, at, "an empty reward rule");
                continue;
            }
            const auto* simple = dynamic_cast<const SimpleItemExtractConfig*>(rule);
            if (!simple) continue;  // the other kinds pick their item when rolled
            if (!simple->item) {
                out.emplace_back(file, at + "/item", "a reward needs an item");
                continue;
            }
            if (const auto* package = dynamic_cast<const ItemPackage*>(simple->item.get())) {
                // A weight of 0 counts as able to drop; a package fails when it is empty or holds
                // just null and negative entries.
                bool drops = false;
                for (const auto& r : package->items) drops = drops || (r && r->weight >= 0);
                if (!drops) out.emplace_back(file, at + "/item", "the package \"" + package->ID + "\" has no drop");
            }
        }
    }
}

}  // namespace

std::vector<engine::DataError> DailyRewardContainer::Check() const {
    std::vector<engine::DataError> out;
    std::string file = engine::AssetDatabase::current().fileOf(*this);
    if (file.empty()) file = "DailyRewardContainer \"" + id() + "\"";
    checkList(out, file, "listItemReward", listItemReward, Days, "days");
    checkList(out, file, "listRewardLong", listRewardLong, Milestones, "milestones");
    return out;
}

void DailyRewardContainer::onAfterLoad() {
    for (const engine::DataError& problem : Check())
        engine::Log::error(std::string("Daily rewards: ") + problem.what());
}

void DailyRewardContainer::describe(engine::FieldList<DailyRewardContainer>& f) {
    f.field("listItemReward", &DailyRewardContainer::listItemReward);
    f.field("listRewardLong", &DailyRewardContainer::listRewardLong);
}

ENGINE_KIND(DailyRewardContainer);

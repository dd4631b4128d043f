/*
 * Works out daily claims without keeping state: dates and counters go in; pages, reward lines and
 * a granted flag come out. Roll makes lines from a day's rules; Grant merges the lines it is given
 * and hands them to the popup, with the caller's record step in the same commit.
 */
#include "home/DailyRewardRules.h"

#include <algorithm>

#include "data/inventory/ItemPackage.h"
#include "engine/core/EventBus.h"
#include "engine/core/Log.h"
#include "heroes/PurchaseSave.h"
#include "home/GlobalRewardEvent.h"

// minValue, meaning no claim yet, needs its own test: its day of year is 1, so a first claim on 1
// January would be refused.
bool DailyRewardRules::IsNewDay(engine::DateTime lastClaim, engine::DateTime now) {
    return lastClaim == engine::DateTime::minValue() || lastClaim.dayOfYear() != now.dayOfYear();
}

// Days 2, 5, 8, 11 and 14, then 17 and so on.
bool DailyRewardRules::IsMilestone(int day) { return day >= 2 && (day - 2) % 3 == 0; }

int DailyRewardRules::StartDay(int counter) {
    // Truncating division and remainder, as the page table was designed: counters 0 and 1
    // give q = 0 and a negative remainder, so page 0.
    const int q = (counter - 2) / 15;
    const int r = (counter - 2) % 15;
    // The page turns right after its last milestone: counter 14 has r = 12 and starts at 2,
    // counter 15 has r = 13 and starts at 17.
    const int p = r >= 13 ? 1 : 0;
    return 15 * (q + p) + 2;
}

float DailyRewardRules::FillProgress(int counter) {
    // Counter 15 starts a page at 0.075; counter 14 ends one near 0.938.
    return static_cast<float>(counter - StartDay(counter) + 2) * 0.925f / 15.0f + 0.075f;
}

std::vector<ItemWithQuantity> DailyRewardRules::Roll(const DailyRewardConfig& config) {
    std::vector<ItemWithQuantity> lines;
    for (const auto& rule : config.rewards)
        if (rule)
            if (std::optional<ItemTreasureInfo> drop = rule->ExtractData(); drop && drop->item)
                lines.push_back(drop->ToItemWithQuantity());
    return lines;
}

// Opens each package as often as its quantity says and joins lines of the same item: 10 and 5
// become 15.
std::vector<ItemWithQuantity> DailyRewardRules::Merge(const std::vector<ItemWithQuantity>& rewards) {
    std::vector<ItemWithQuantity> merged;
    auto add = [&](const ItemWithQuantity& line) {
        auto same =
            std::find_if(merged.begin(), merged.end(), [&](const ItemWithQuantity& m) { return m.item == line.item; });
        if (same != merged.end()) same->quantity += line.quantity;
        else merged.push_back(line);
    };
    for (const ItemWithQuantity& r : rewards) {
        if (const auto* package = dynamic_cast<const ItemPackage*>(r.item.get())) {
            for (int i = 0; i < r.quantity; ++i)
                for (const ItemTreasureInfo& drop : package->Extract()) add(drop.ToItemWithQuantity());
        } else if (r.item) {
            add(r);
        }
    }
    return merged;
}

bool DailyRewardRules::Grant(const std::string& box, int day, const std::vector<ItemWithQuantity>& rewards,
                             const std::function<void()>& record) {
    // Checked before record runs, so the day can still be claimed later.
    if (engine::EventBus::SubscriberCount<GlobalRewardEvent>() == 0) {
        engine::Log::error(box + ": no reward popup; day " + std::to_string(day) + " stays unclaimed");
        return false;
    }
    const std::vector<ItemWithQuantity> lines = Merge(rewards);
    PurchaseSave::Commit([&] {
        engine::EventBus::Raise(GlobalRewardEvent{"Daily Reward", {}, lines, std::string("DailyReward")});
        record();
    });
    return true;
}

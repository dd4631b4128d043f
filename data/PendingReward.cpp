/*
 * Converts rewards between live items and the id lines kept in the save. From flattens items to
 * ids when a reward is raised, and Rewards looks them up again, so the two directions must carry
 * the same quantity and rank.
 */
#include "data/PendingReward.h"

#include "data/inventory/RPGUltis.h"
#include "engine/core/Log.h"

PendingReward PendingReward::From(int id_, std::string title_, std::string placement_,
                                  const std::vector<ItemWithQuantity>& rewards) {
    PendingReward pending;
    pending.id = id_;
    pending.title = std::move(title_);
    pending.placement = std::move(placement_);
    for (const ItemWithQuantity& reward : rewards) {
        const auto* item = reward.item.get();
        // An empty reference has no ids to store, so it cannot become a line.
        if (!item) continue;
        pending.items.push_back({item->ID, item->CategoryID(), reward.quantity, reward.rank});
    }
    return pending;
}

std::vector<ItemWithQuantity> PendingReward::Rewards() const {
    std::vector<ItemWithQuantity> rewards;
    for (const Line& line : items) {
        // Both ids are needed for the lookup, which runs anew on each call; the stored lines stay
        // untouched, even those dropped from the result.
        auto* item = RPG::Scripts::Inventory::RPGUltis::GetItem(line.item, line.category);
        if (!item) {
            engine::Log::warning("Pending reward \"" + title + "\" (" + placement + "): no item \"" + line.item +
                                 "\" of \"" + line.category + "\"; the line is dropped");
            continue;
        }
        rewards.emplace_back(item, line.quantity, line.rank);
    }
    return rewards;
}

void PendingReward::Line::describe(engine::FieldList<Line>& f) {
    f.field("item", &Line::item);
    f.field("category", &Line::category);
    f.field("quantity", &Line::quantity);
    f.field("rank", &Line::rank);
}

void PendingReward::describe(engine::FieldList<PendingReward>& f) {
    f.field("id", &PendingReward::id);
    f.field("title", &PendingReward::title);
    f.field("placement", &PendingReward::placement);
    f.field("items", &PendingReward::items);
}

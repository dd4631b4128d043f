/*
 * Turns a package's rules into concrete drops and can rebuild those rules from the editing input.
 * Both extraction methods pass their results through one filter, so callers get an empty list
 * rather than blank entries.
 */
#include "data/inventory/ItemPackage.h"

#include "data/inventory/SimpleItemExtractConfig.h"
#include "engine/data/Kinds.h"

namespace {

void keep(std::vector<ItemTreasureInfo>& out, const std::optional<ItemTreasureInfo>& drop) {
    if (drop && drop->item && drop->quantity > 0) out.push_back(*drop);
}

}  // namespace

std::vector<ItemTreasureInfo> ItemPackage::Extract() const {
    std::vector<ItemTreasureInfo> out;
    // Borrowed pointers: the rules stay owned by items, which does not change during the call.
    std::vector<ItemExtractConfig*> weighted;
    for (const auto& rule : items) {
        if (!rule) continue;
        if (rule->weight == 0) keep(out, rule->ExtractData());
        else if (rule->weight > 0) weighted.push_back(rule.get());
    }
    // There is no second pick: if the chosen rule yields nothing, only the weight 0 drops come
    // out.
    if (ItemExtractConfig* picked = RPG::Script::Inventory::RPGUltis::RandomWithWeight(weighted))
        keep(out, picked->ExtractData());
    return out;
}

std::vector<ItemTreasureInfo> ItemPackage::ExtractWithRank(int /*rank*/) const {
    std::vector<ItemExtractConfig*> all;
    for (const auto& rule : items) all.push_back(rule.get());
    std::vector<ItemTreasureInfo> out;
    if (ItemExtractConfig* picked = RPG::Script::Inventory::RPGUltis::RandomWithWeight(all)) keep(out, picked->ExtractData());
    return out;
}

void ItemPackage::Assign() {
    std::vector<std::unique_ptr<ItemExtractConfig>> rules;
    for (const auto& tool : itemTool) {
        auto rule = std::make_unique<SimpleItemExtractConfig>();
        rule->item = tool;
        // Stays 0 for an empty entry or a rank without a row, and the rule is then left out below.
        rule->weight = 0;
        if (const auto* item = tool.get())
            for (const IntPair& row : rate)
                if (row.x == item->rank) {
                    // The first matching row decides: with rows (2, 30) and (2, 50), an item of
                    // rank 2 gets weight 30.
                    rule->weight = static_cast<float>(row.y);
                    break;
                }
        if (rule->weight != 0) rules.push_back(std::move(rule));
    }
    items = std::move(rules);
}

void ItemPackage::describe(engine::FieldList<ItemPackage>& f) {
    f.base<RPG::Scripts::Inventory::BaseItem>();
    f.field("items", &ItemPackage::items);
    f.field("openTreasure", &ItemPackage::openTreasure);
    f.field("itemTool", &ItemPackage::itemTool);
    f.field("rate", &ItemPackage::rate);
}

ENGINE_KIND(ItemPackage);

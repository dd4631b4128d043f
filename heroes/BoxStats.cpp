/*
 * Builds the data rows for a hero's stat list by matching the wanted stats against the hero's own
 * configs. The wanted list sets the order and number of rows; stats only the hero has are left
 * out.
 */
#include "heroes/BoxStats.h"

#include "combat/fighter/CharacterItem.h"
#include "engine/data/Kinds.h"

std::vector<std::shared_ptr<StatInfo>> BoxStats::Rows(const CharacterItem* hero,
                                                      const std::vector<engine::Ref<StatItem>>& displayStats,
                                                      int level) {
    std::vector<std::shared_ptr<StatInfo>> rows;
    for (const engine::Ref<StatItem>& shown : displayStats) {
        const StatItem* stat = shown.get();
        if (!stat) continue;
        std::shared_ptr<StatConfig> config;
        // The first config with the same ID wins. A null hero skips the search, so each row falls
        // back to zero.
        if (hero)
            for (const std::shared_ptr<StatConfig>& own : hero->stats)
                if (own && own->StatID == stat->ID) {
                    config = own;
                    break;
                }
        if (!config) config = std::make_shared<StatConfig>(stat->ID, std::make_shared<ProgressValue>(0.0f));
        // The row shares the hero's config rather than copying it, so a change made through the
        // row would reach the hero.
        rows.push_back(std::make_shared<StatInfo>(StatInfo{config, StatInstance{stat->ID, level}}));
    }
    return rows;
}

void BoxStats::describe(engine::FieldList<BoxStats>& f) {
    f.field("attachMent", &BoxStats::attachMent);
    f.field("itemTemplate", &BoxStats::itemTemplate);
    f.field("findExistData", &BoxStats::findExistData);
}

ENGINE_KIND(BoxStats);

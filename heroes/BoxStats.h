#pragma once
// The stat-row list of the hero screens.

#include <memory>
#include <vector>

#include "data/stats/StatItem.h"
#include "engine/data/Fields.h"
#include "framework/ui/BaseBox.h"
#include "heroes/ItemStatUI.h"

class CharacterItem;

class BoxStats : public BaseBox<ItemStatUI, std::shared_ptr<StatInfo>> {
public:
    // One row per listed stat, in order: the hero's config of that stat, or one of value 0 when
    // the hero has none, read at the level.
    static std::vector<std::shared_ptr<StatInfo>> Rows(const CharacterItem* hero,
                                                       const std::vector<engine::Ref<StatItem>>& displayStats,
                                                       int level);

    static void describe(engine::FieldList<BoxStats>& f);
};

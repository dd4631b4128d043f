#pragma once
// The rewards of one day of the seven-day reward, or of one milestone of the long track: one
// drop rule per reward line, each rolled when the day is shown.

#include <memory>
#include <vector>

#include "data/inventory/ItemExtractConfig.h"
#include "engine/data/Fields.h"

class DailyRewardConfig {
public:
    std::vector<std::unique_ptr<ItemExtractConfig>> rewards;

    static void describe(engine::FieldList<DailyRewardConfig>& f);
};

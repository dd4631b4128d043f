#pragma once
// The endless offer chain: its groups in chain order. Checked when loaded: a chain needs a
// group, every pack a reward, every reward an item and a positive quantity, and a reward
// package a drop it can always give (a rule of weight 0, or one of positive weight, with an
// item). Each fault is logged naming the file and the entry.

#include <vector>

#include "engine/data/DataError.h"
#include "framework/GlobalConfig.h"
#include "home/EndlessTreasureData.h"

class EndlessTreasureConfig : public GlobalConfig<EndlessTreasureConfig> {
public:
    std::vector<EndlessTreasureData> data;

    std::vector<engine::DataError> Check(const std::string& file) const;

    void onAfterLoad() override;

    static void describe(engine::FieldList<EndlessTreasureConfig>& f);
};

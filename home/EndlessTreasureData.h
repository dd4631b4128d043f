#pragma once
// The endless chain's records: a pack is a list of rewards; a group is three packs claimed
// in order.

#include <vector>

#include "engine/data/Fields.h"
#include "home/RewardConfig.h"

struct EndlessPack {
    std::vector<RewardConfig> rewards;

    static void describe(engine::FieldList<EndlessPack>& f) { f.field("rewards", &EndlessPack::rewards); }
};

struct EndlessTreasureData {
    EndlessPack reward1;
    EndlessPack reward2;
    EndlessPack reward3;

    static constexpr int PackCount = 3;
    const EndlessPack& Pack(int index) const { return index == 0 ? reward1 : index == 1 ? reward2 : reward3; }

    static void describe(engine::FieldList<EndlessTreasureData>& f) {
        f.field("reward1", &EndlessTreasureData::reward1);
        f.field("reward2", &EndlessTreasureData::reward2);
        f.field("reward3", &EndlessTreasureData::reward3);
    }
};

#pragma once
// The rank bonus list of the item detail, and the staggered list of rank-up lines.

#include <memory>
#include <vector>

#include "data/inventory/RankBoosterConfig.h"
#include "framework/ui/BaseBox.h"
#include "heroes/ItemDisplayBoosterUI.h"
#include "heroes/ItemDisplayBoosterUpRank.h"

class DisplayBoosterBox : public BaseBox<ItemDisplayBoosterUI, std::shared_ptr<BoosterInfo>> {
public:
    // One line per config, in order, read at the stack's level and locked by its rank.
    void ShowData(const std::vector<RankBoosterConfig>& configs, const std::shared_ptr<SlotInventory>& mainSlot);

    static void describe(engine::FieldList<DisplayBoosterBox>& f);
};

// Each line's tween (when its view has one) plays index x 0.1 + 0.2 s of game time after it
// was bound, so the lines appear one after the other.
class DisplayBoosterStatUpRank : public BaseBox<ItemDisplayBoosterUpRank, std::shared_ptr<BoosterUpRankInfo>> {
public:
    static float Delay(int index) { return static_cast<float>(index) * 0.1f + 0.2f; }

    void setDataItem(std::shared_ptr<BoosterUpRankInfo> datum, ItemDisplayBoosterUpRank* view) override;

    static void describe(engine::FieldList<DisplayBoosterStatUpRank>& f);
};

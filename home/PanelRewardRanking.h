#pragma once
// The rank rewards of the boss duel: one row per rank index 0 to 49, and the player's own
// rank's row in `selfRanKReward`.

#include <memory>

#include "engine/data/Fields.h"
#include "engine/state/SharedVariable.h"
#include "framework/ui/BaseBox.h"
#include "home/ItemRankingReward.h"

class PanelRewardRanking : public BaseBox<ItemRankingReward, std::shared_ptr<int>> {
public:
    engine::Ref<engine::SharedVariable<int>> selfRank;
    engine::Ref<ItemRankingReward> selfRanKReward;

    void Show();
    void onEnable() override;

    static void describe(engine::FieldList<PanelRewardRanking>& f);
};

/*
 * Lists the reward of each rank, 0 to BotCount - 1, by passing the bare rank numbers to
 * DataSource, and fills the player's own row from selfRank, or with NoRank when that is not set.
 */
#include "home/PanelRewardRanking.h"

#include <vector>

#include "battle/BossDuelRules.h"
#include "engine/data/Kinds.h"

void PanelRewardRanking::Show() {
    std::vector<std::shared_ptr<int>> ranks;
    for (int r = 0; r < Trovek::BossDuelRules::BotCount; ++r) ranks.push_back(std::make_shared<int>(r));
    DataSource(std::move(ranks));
    if (ItemRankingReward* row = selfRanKReward.get())
        row->SetData(selfRank ? selfRank->value() : Trovek::BossDuelRules::NoRank);
}

// Each activation fills the rows again, so the own row follows a changed rank.
void PanelRewardRanking::onEnable() { Show(); }

void PanelRewardRanking::describe(engine::FieldList<PanelRewardRanking>& f) {
    f.field("attachMent", &PanelRewardRanking::attachMent);
    f.field("itemTemplate", &PanelRewardRanking::itemTemplate);
    f.field("selfRank", &PanelRewardRanking::selfRank);
    f.field("selfRanKReward", &PanelRewardRanking::selfRanKReward);
}

ENGINE_KIND(PanelRewardRanking);

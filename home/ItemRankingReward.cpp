/*
 * Fills one row of the rank rewards: number, frame and player highlight first, then up to two
 * rewards from the boss-duel config. The lookup goes from variant to reward row to item lines.
 */
#include "home/ItemRankingReward.h"

#include "battle/BossDuelRules.h"
#include "data/TrovekUtility.h"
#include "engine/data/Kinds.h"

void ItemRankingReward::setData(std::shared_ptr<int> rank) {
    BaseItem::setData(rank);
    if (!rank) return;
    const int r = *rank;
    // Ranks count from 0, so 0 reads "1"; widening first avoids overflow at the largest int.
    if (auto* text = rankText.get()) text->text(std::to_string(static_cast<long long>(r) + 1));
    if (auto* picker = frameRank.get()) picker->setFrameIndex(r);
    const engine::SharedVariable<int>* self = selfRank.get();
    // Without a selfRank variable the row gets background 0, as any other player's row does.
    frameBGIndex_ = self && self->value() == r ? 1 : 0;
    if (auto* picker = frameBG.get()) picker->setFrameIndex(frameBGIndex_);

    const Trovek::BossModeConfig* config = Trovek::BossDuelRules::Variant(TrovekUtility::VarientBoss());
    const Trovek::BossModeConfig::RewardTop* row = config ? Trovek::BossDuelRules::RewardOfRank(*config, r) : nullptr;
    // The rank part is already drawn here; the reward views keep their previous state.
    if (!row) return;
    const std::vector<ItemWithQuantity> lines = Trovek::BossDuelRules::RewardLines(*row);
    // Gems first, then the row's item; a zero quantity shows as an empty view.
    ItemRewardUI* views[] = {reward1.get(), reward2.get()};
    for (std::size_t i = 0; i < 2; ++i) {
        if (!views[i]) continue;
        // With one line, view 0 is shown and filled while view 1 is hidden. Lines past the second
        // are not shown.
        const bool has = i < lines.size();
        views[i]->sceneObject().setActive(has);
        if (has) views[i]->Data(std::make_shared<ItemWithQuantity>(lines[i]));
    }
}

void ItemRankingReward::describe(engine::FieldList<ItemRankingReward>& f) {
    f.field("rankText", &ItemRankingReward::rankText);
    f.field("reward1", &ItemRankingReward::reward1);
    f.field("reward2", &ItemRankingReward::reward2);
    f.field("frameRank", &ItemRankingReward::frameRank);
    f.field("frameBG", &ItemRankingReward::frameBG);
    f.field("selfRank", &ItemRankingReward::selfRank);
}

ENGINE_KIND(ItemRankingReward);

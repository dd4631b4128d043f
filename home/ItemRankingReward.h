#pragma once
// One row of the rank rewards list: rank r + 1, and the gems and item of the duel variant's
// reward row r (the last row past the table); its background marks the player's rank.

#include <memory>

#include "engine/data/Fields.h"
#include "engine/state/SharedVariable.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseItem.h"
#include "framework/ui/ImageSpritePicker.h"
#include "heroes/ItemRewardUI.h"

class ItemRankingReward : public VeltEngine::UI::BaseItem<std::shared_ptr<int>> {
public:
    engine::Ref<engine::Text> rankText;
    engine::Ref<ItemRewardUI> reward1;
    engine::Ref<ItemRewardUI> reward2;
    engine::Ref<ImageSpritePicker> frameRank;
    engine::Ref<ImageSpritePicker> frameBG;
    engine::Ref<engine::SharedVariable<int>> selfRank;

    void setData(std::shared_ptr<int> rank) override;
    void SetData(int rank) { setData(std::make_shared<int>(rank)); }

    int FrameBGIndex() const { return frameBGIndex_; }

    static void describe(engine::FieldList<ItemRankingReward>& f);

private:
    int frameBGIndex_ = -1;
};

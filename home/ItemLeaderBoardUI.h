#pragma once
// One leaderboard row of a boss-duel week: a bot, or the player's own row ("You").
// Its rank reads one more than the bot's Index; the self frame and the player's avatar mark
// the row whose Index is the player's rank (when the row knows that rank).

#include <memory>

#include "battle/BotScore.h"
#include "engine/data/Fields.h"
#include "engine/state/SharedVariable.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseItem.h"
#include "framework/ui/ImageSpritePicker.h"

class ItemLeaderBoardUI : public VeltEngine::UI::BaseItem<std::shared_ptr<Trovek::BotScore>> {
public:
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> rankText;
    engine::Ref<engine::Text> scoreText;  // optional
    engine::Ref<ImageSpritePicker> frameRank;
    engine::Ref<ImageSpritePicker> frameSelf;  // optional
    engine::Ref<ImageSpritePicker> frameAvatar;
    engine::Ref<engine::SharedVariable<int>> currentSelfRank;  // optional

    void setData(std::shared_ptr<Trovek::BotScore> bot) override;
    void SetData(const Trovek::BotScore& bot) { setData(std::make_shared<Trovek::BotScore>(bot)); }

    // What the pickers were last given (-1 before any), so a reader sees the row's state.
    int FrameRankIndex() const { return frameRankIndex_; }
    int FrameSelfIndex() const { return frameSelfIndex_; }
    int FrameAvatarIndex() const { return frameAvatarIndex_; }

    static void describe(engine::FieldList<ItemLeaderBoardUI>& f);

private:
    int frameRankIndex_ = -1;
    int frameSelfIndex_ = -1;
    int frameAvatarIndex_ = -1;
};

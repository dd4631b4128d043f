/*
 * Fills a leaderboard row from one bot score and marks it as the player's when its Index equals
 * the shared rank. The chosen frame numbers are also kept in fields, so the row's state can be
 * read back without asking the pickers.
 */
#include "home/ItemLeaderBoardUI.h"

#include "engine/data/Kinds.h"

void ItemLeaderBoardUI::setData(std::shared_ptr<Trovek::BotScore> bot) {
    BaseItem::setData(bot);
    if (!bot) return;
    frameRankIndex_ = bot->Index;
    if (auto* picker = frameRank.get()) picker->setFrameIndex(bot->Index);
    if (auto* text = nameText.get()) text->text(bot->name);
    // Index counts from 0, so 0 reads "1"; widening first keeps the addition from overflowing.
    if (auto* text = rankText.get()) text->text(std::to_string(static_cast<long long>(bot->Index) + 1));
    if (auto* text = scoreText.get()) text->text(std::to_string(bot->currentScore));
    const engine::SharedVariable<int>* self = currentSelfRank.get();
    const bool isSelf = self && bot->Index == self->value();
    // A row without a self frame leaves this index at -1.
    if (frameSelf) {
        frameSelfIndex_ = isSelf ? 1 : 0;
        frameSelf->setFrameIndex(frameSelfIndex_);
    }
    // The player's row takes avatar frame 0 whatever its avatarIndex holds.
    frameAvatarIndex_ = isSelf ? 0 : bot->avatarIndex;
    if (auto* picker = frameAvatar.get()) picker->setFrameIndex(frameAvatarIndex_);
}

void ItemLeaderBoardUI::describe(engine::FieldList<ItemLeaderBoardUI>& f) {
    f.field("nameText", &ItemLeaderBoardUI::nameText);
    f.field("rankText", &ItemLeaderBoardUI::rankText);
    f.field("scoreText", &ItemLeaderBoardUI::scoreText);
    f.field("frameRank", &ItemLeaderBoardUI::frameRank);
    f.field("frameSelf", &ItemLeaderBoardUI::frameSelf);
    f.field("frameAvatar", &ItemLeaderBoardUI::frameAvatar);
    f.field("currentSelfRank", &ItemLeaderBoardUI::currentSelfRank);
}

ENGINE_KIND(ItemLeaderBoardUI);

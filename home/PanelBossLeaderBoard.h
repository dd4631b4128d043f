#pragma once
// The full leaderboard of a boss-duel week. When enabled: the record's bots sorted by score
// from high to low, each bot's Index its position; the first three in `tops`, the other 47
// in the list; the player's own row (PanelBossDungeon::SelfData) in `self`. Every frame the
// time left to the next week.

#include <memory>
#include <vector>

#include "battle/BossInfoSaveVariable.h"
#include "battle/BotScore.h"
#include "engine/data/Fields.h"
#include "engine/state/SharedVariable.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseBox.h"
#include "home/ItemLeaderBoardUI.h"

class PanelBossLeaderBoard : public BaseBox<ItemLeaderBoardUI, std::shared_ptr<Trovek::BotScore>> {
public:
    engine::Ref<engine::Text> timeLeft;
    std::vector<engine::Ref<ItemLeaderBoardUI>> tops;
    engine::Ref<ItemLeaderBoardUI> self;
    engine::Ref<engine::SharedVariable<int>> selfRank;
    engine::Ref<Trovek::BossInfoSaveVariable> bossInfoSaveVariable;

    // The week's bots in board order, Index set.
    static std::vector<Trovek::BotScore> Sorted(std::vector<Trovek::BotScore> bots);
    void Show();

    void onEnable() override;
    void onUpdate() override;

    static void describe(engine::FieldList<PanelBossLeaderBoard>& f);
};

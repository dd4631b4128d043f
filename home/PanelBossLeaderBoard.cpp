/*
 * Shows the whole board from the shared record without changing it. Show sorts a copy of the bots,
 * gives the leading ones to the fixed rows and hands the others to the list through DataSource.
 * The player's row comes from PanelBossDungeon::SelfData, so that panel must have updated it
 * first.
 */
#include "home/PanelBossLeaderBoard.h"

#include <algorithm>

#include "battle/BossDuelRules.h"
#include "data/TrovekUtility.h"
#include "engine/data/Kinds.h"
#include "home/PanelBossDungeon.h"

// Works on its own copy, so the record keeps its order. Equal scores stay in stored order: 50, 90,
// 50 becomes 90, 50, 50 with Index 0, 1, 2, the earlier 50 first.
std::vector<Trovek::BotScore> PanelBossLeaderBoard::Sorted(std::vector<Trovek::BotScore> bots) {
    std::stable_sort(bots.begin(), bots.end(), [](const Trovek::BotScore& a, const Trovek::BotScore& b) {
        return a.currentScore > b.currentScore;
    });
    for (std::size_t i = 0; i < bots.size(); ++i) bots[i].Index = static_cast<int>(i);
    return bots;
}

void PanelBossLeaderBoard::Show() {
    const Trovek::BossInfoSaveVariable* record = bossInfoSaveVariable.get();
    const std::vector<Trovek::BotScore> bots =
        Sorted(record ? record->value().botScores : std::vector<Trovek::BotScore>{});
    std::vector<std::shared_ptr<Trovek::BotScore>> rest;
    for (std::size_t i = 0; i < bots.size(); ++i) {
        // The size of tops decides the split. A bot whose row is unset is left out and does not
        // move down into the list.
        if (i < tops.size()) {
            if (ItemLeaderBoardUI* row = tops[i].get()) row->SetData(bots[i]);
        } else {
            rest.push_back(std::make_shared<Trovek::BotScore>(bots[i]));
        }
    }
    DataSource(std::move(rest));
    if (ItemLeaderBoardUI* row = self.get()) row->SetData(PanelBossDungeon::SelfData);
}

void PanelBossLeaderBoard::onEnable() { Show(); }

void PanelBossLeaderBoard::onUpdate() {
    if (engine::Text* text = timeLeft.get())
        text->text(
            Trovek::BossDuelRules::TimeLeftText(Trovek::BossDuelRules::TimeLeftToNextWeek(TrovekUtility::Now())));
}

// attachMent and itemTemplate are inherited from BaseBox and are described here with the board's
// own fields.
void PanelBossLeaderBoard::describe(engine::FieldList<PanelBossLeaderBoard>& f) {
    f.field("attachMent", &PanelBossLeaderBoard::attachMent);
    f.field("itemTemplate", &PanelBossLeaderBoard::itemTemplate);
    f.field("timeLeft", &PanelBossLeaderBoard::timeLeft);
    f.field("tops", &PanelBossLeaderBoard::tops);
    f.field("self", &PanelBossLeaderBoard::self);
    f.field("selfRank", &PanelBossLeaderBoard::selfRank);
    f.field("bossInfoSaveVariable", &PanelBossLeaderBoard::bossInfoSaveVariable);
}

ENGINE_KIND(PanelBossLeaderBoard);

#pragma once
// The boss-duel panel of one variant: the boss of the day, the top three and the player's
// own row, the tickets and video entries left today, the player's damage this week and the
// time left in the week; its buttons start a duel.
//
// Created: the record "BossDuelSave" + VariantBoss is loaded into bossInfoSaveVariable, then
// a refresh. Show() (the shared event showBossDuel, raised by the home button and by the home
// scene after a duel): a refresh, then the container. A refresh:
//   1. a new day of the year: 2 tickets (set, not added), 2 video entries, a new boss of the
//      day (drawn from bossConfig by weight); saved with the ticket count in one batch;
//   2. the boss's name and preview (its "UI" model under attachmentModel, layer
//      "RenderTexture", a frame later); btnTicket shown with tickets left, else btnWatch;
//   3. a new week (or missing bots): BossDuelWeek (the finished week's reward, then the new
//      week). The refresh made when the panel is created leaves a finished week with a score
//      for the home button to reward, and reads only its saved rank;
//   4. refresh count + 1; an odd count raises "CountTrigger" (so the first refresh of a run,
//      and every second one after it);
//   5. the bots' scores for the chapter's configScore row, the player's rank (selfRank), the
//      texts; the record is saved.
// PlayTicket and Watch charge a ticket or a video entry only once the battle is on its way
// (HomeScene::Play); a refused start charges nothing. Refusals: "No Ticket remain",
// "No ADS remain".

#include <string>
#include <vector>

#include "battle/BossInfoSaveVariable.h"
#include "battle/BotScore.h"
#include "engine/core/TimeSpan.h"
#include "engine/data/Fields.h"
#include "engine/scene/Component.h"
#include "engine/state/SharedEvent.h"
#include "engine/state/SharedVariable.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIElement.h"
#include "home/ItemLeaderBoardUI.h"

class PanelBossLeaderBoard;
class PanelRewardRanking;

class PanelBossDungeon : public engine::Component {
public:
    static constexpr const char* VideoPlacement = "BossDungeon";
    static constexpr const char* ModelState = "UI";
    static constexpr const char* PreviewLayer = "RenderTexture";

    engine::Ref<UIElement> container;
    engine::Ref<engine::Text> timeLeft;
    engine::Ref<engine::Text> nameBoss;
    engine::Ref<engine::SceneObject> attachmentModel;
    std::vector<engine::Ref<ItemLeaderBoardUI>> tops;
    engine::Ref<ItemLeaderBoardUI> self;
    engine::Ref<engine::Text> remainTicket;
    engine::Ref<engine::Text> remainADS;
    engine::Ref<engine::Text> selfDamageText;
    engine::Ref<engine::Button> btnTicket;
    engine::Ref<engine::Button> btnWatch;
    engine::Ref<PanelBossLeaderBoard> leaderBoard;
    engine::Ref<engine::SharedVariable<int>> selfRank;
    engine::Ref<Trovek::BossInfoSaveVariable> bossInfoSaveVariable;
    int VariantBoss = 0;
    // Opens the panel (Show) while it is enabled.
    engine::Ref<engine::SharedEvent<>> showBossDuel;
    // The ways to the full leaderboard and the rank rewards, and out of the panel.
    engine::Ref<PanelRewardRanking> rewardRanking;
    engine::Ref<engine::Button> btnLeaderBoard;
    engine::Ref<engine::Button> btnRanking;
    engine::Ref<engine::Button> btnClose;

    // ---- Run time ----
    std::string remainTicketFormat;
    std::string remainADSFormat;
    std::vector<Trovek::BotScore> GlobalBotScores;
    inline static Trovek::BotScore SelfData;
    int countOpen = 0;

    void Show();
    void PlayTicket();
    void Watch();
    // The duel's hand-over; true when the battle is on its way.
    bool Play();
    void UpdateSelfRank();
    void LeaderBoardRefresh() { Refresh(false); }
    // One of the two lists on top of the panel (the other hidden), and the panel's close.
    void ShowLeaderBoard();
    void ShowRanking();
    void Close();

    // The quantity of the variant's ticket in the main inventory.
    int TicketCount() const;
    static engine::TimeSpan TimeLeftToNextWeek();

    // ---- The record ----
    int damageBoss() const;
    const std::string& bossSelect() const;
    int countADSRemain() const;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

    static void describe(engine::FieldList<PanelBossDungeon>& f);

private:
    void Refresh(bool creation);
    void PickBoss(Trovek::BossInfoSave& record);
    void ShowBoss();
    engine::Routine Preview();
    void SaveRecord();
    void OnRecordChanged();
    void OnSelfRankChanged() { UpdateSelfRank(); }
    void SetTexts();

    bool saving_ = false;
};

#pragma once
// The seven-day login reward: a popup of seven day cells. Each new day of the game clock the
// player claims the day the counter names (1 to 7); the counter then advances, and the day
// after the seventh claim the cycle starts again at day 1. Days missed do not reset it.
//
// The home flow's next-step check calls CheckShow() (IDailyRewardBox); the home menu's daily
// button and the unlock presentation raise the hub's showDaily, on which the box Shows.
//
// A claim (ClaimReward, the claim button of the claimable cell) is refused unless the cell's
// day is the counter and no claim was made today. It raises the reward popup with the cell's
// rewards merged (placement "DailyReward"; the popup grants them on its claim) and advances
// the counter and the claim time in the same store transaction as the popup's pending lines,
// so after a kill either both happened or neither. Rewards are rolled each time the box is
// shown; a claim grants what was shown.
//
// Save keys: "SaveDailyReward" (int, default 1), "SaveDailyRewardTime" (date-time, default the
// earliest date, which counts as "never claimed").

#include <any>
#include <functional>

#include "engine/data/Fields.h"
#include "engine/state/SharedVariable.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "framework/ui/BaseBox.h"
#include "framework/ui/UIElement.h"
#include "home/DailyRewardContainer.h"
#include "home/DailyRewardItemInfo.h"
#include "home/DateTimeVariable.h"
#include "home/IDailyRewardBox.h"
#include "home/ItemDailyReward.h"

class BoxDailyRewardLong;

class BoxDailyReward : public BaseBox<ItemDailyReward, DailyRewardItemInfoRef>, public IDailyRewardBox {
public:
    static constexpr const char* SaveDailyReward = "SaveDailyReward";
    static constexpr const char* SaveDailyRewardTime = "SaveDailyRewardTime";

    engine::Ref<engine::SharedVariable<int>> currentDailyReward;
    engine::Ref<DateTimeVariable> timeClaim;
    engine::Ref<BoxDailyRewardLong> dailyLong;
    engine::Ref<DailyRewardContainer> dailyRewardContainer;
    engine::Ref<UIElement> container;
    std::function<void()> onCloseBox;
    int limitDay = 7;
    // The popup's close button and the button opening the long track.
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> longButton;

    // Loads the counter; when a claim is due opens the box (the counter past the last day goes
    // back to 1) and returns true.
    bool CheckShow() override;
    // Opens the box whether or not a claim is due.
    void Show() override;
    // No claim was made today (the earliest date counts as no claim).
    bool CheckTime() const;
    // Rolls and shows the seven cells.
    void ShowDailyReward();
    void OnUpdateView() { ShowDailyReward(); }
    // The claim control of a cell: the datum is the cell's DailyRewardItemInfoRef.
    void ClaimReward(const std::any& rewardInfo);
    // True when the claim was made (see the top of this file for the refusals).
    bool ClaimReward(const DailyRewardItemInfo& rewardInfo);
    void Claim();
    // Both keys, in one write.
    void SaveDaily();
    void Close();
    engine::Routine DelayAction(float pDelay, std::function<void()> pAction);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    static void describe(engine::FieldList<BoxDailyReward>& f);

private:
    bool playable() const;
    void closeButtonPressed();
    void openLong();
    void claimAny(const std::any& rewardInfo) { ClaimReward(rewardInfo); }
};

#pragma once
// The long daily track: a day counter that moves at most one step per day of the game clock on
// which the track is opened (enabled), with a milestone reward on days 2, 5, 8, ... The counter
// waits on a milestone until it is claimed. Pages of 15 days show five milestones each and a
// progress bar (DailyRewardRules).
//
// Day step, each time the track is enabled, on a new day only (the earliest date counts as new):
// off a milestone the counter steps (the time is stamped unless it lands on a milestone, which
// stays claimable today); on a milestone it steps only when the milestone was claimed (the
// claim's day equals the stamp's day), else it stays. The counter and the stamp are saved
// together.
//
// A claim (ClaimReward, the claimable cell's button) is refused unless the cell is the counter's
// day, that day is a milestone and no claim was made today. It raises the reward popup
// (placement "DailyReward") and stamps the time and the claim's day in the same store
// transaction as the popup's pending lines. The counter moves on at the next day step.
//
// Save keys: "SaveDailyReward1" (int, default 0), "SaveDailyRewardTime1" (date-time, default
// the earliest date), "LastTimeClaimDailyLong" (int: day of the year of the last claim, 0).

#include <any>
#include <functional>
#include <vector>

#include "engine/data/Fields.h"
#include "engine/state/SharedVariable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseBox.h"
#include "home/DailyRewardContainer.h"
#include "home/DailyRewardItemInfo.h"
#include "home/DateTimeVariable.h"
#include "home/ItemDailyRewardLong.h"

class BoxDailyRewardLong : public BaseBox<ItemDailyRewardLong, DailyRewardItemInfoRef> {
public:
    static constexpr const char* SaveDailyReward = "SaveDailyReward1";
    static constexpr const char* SaveDailyRewardTime = "SaveDailyRewardTime1";
    static constexpr const char* LastTimeClaimKey = "LastTimeClaimDailyLong";

    engine::Ref<engine::SharedVariable<int>> currentDailyReward;
    engine::Ref<DateTimeVariable> timeClaim;
    engine::Ref<DailyRewardContainer> dailyRewardContainer;
    engine::Ref<engine::Text> startDayText;
    engine::Ref<engine::Image> fillProgress;
    int StartDay = 2;
    int CountDisplay = 0;
    std::vector<float> percentProgressConfig;
    std::function<void()> onCloseBox;
    int limitDay = 200;
    // The track's close button (closes its panel, the UIElement on this object).
    engine::Ref<engine::Button> closeButton;

    // The saved stamp and counter, so the red dots can read them before the track is opened.
    void LoadDailyReward();
    bool CheckTime() const;
    void ShowDailyReward();
    void ClaimReward(const std::any& rewardInfo);
    bool ClaimReward(const DailyRewardItemInfo& rewardInfo);
    void Claim();
    void SaveDaily();
    int LastTimeClaim() const;
    void LastTimeClaim(int value);
    void Close();

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    static void describe(engine::FieldList<BoxDailyRewardLong>& f);

private:
    bool playable() const;
    void dayStep();
    void closeButtonPressed();
    void claimAny(const std::any& rewardInfo) { ClaimReward(rewardInfo); }
};

#pragma once
// One day cell of the seven-day reward: the title "Day N", the day's rewards and its state,
// "ClaimAble" (the day is the one to claim and no claim was made today), "Claimed" (an earlier
// day) or "Locked". Only the claimable state shows the claim button, which hands the cell's
// datum to the box (entry 0 of onDataAction). Holding a finger on a locked cell shows its
// rewards (the UIElement on the reward panel's object) until the finger is lifted.

#include <functional>
#include <string>

#include "engine/data/Fields.h"
#include "engine/state/SharedVariable.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Text.h"
#include "engine/ui/VisualStateMachine.h"
#include "framework/ui/BaseItem.h"
#include "heroes/RewardPanel.h"
#include "home/DailyRewardItemInfo.h"
#include "home/DateTimeVariable.h"

class ItemDailyReward : public VeltEngine::UI::BaseItem<DailyRewardItemInfoRef>,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler {
public:
    engine::Ref<engine::Text> txtDayTitle;  // optional
    engine::Ref<RewardPanel> rewardPanel;
    engine::Ref<engine::SharedVariable<int>> currentDailyReward;
    engine::Ref<DateTimeVariable> timeClaim;
    engine::Ref<engine::VisualStateMachine> stateMachine;
    engine::Ref<engine::Button> claimButton;
    std::function<void()> OnClaimDataEvent;

    void setData(DailyRewardItemInfoRef data) override;
    // The day of the year of now differs from that of the last claim.
    bool CheckTimeDiff() const;
    void LogEventDaily(int) {}

    // The state setData chose: "ClaimAble", "Claimed" or "Locked" ("" before any datum).
    const std::string& State() const { return state_; }

    void onPointerDown(engine::PointerEventData& e) override;
    void onPointerUp(engine::PointerEventData& e) override;
    void onEnable() override;
    void onDisable() override;

    static void describe(engine::FieldList<ItemDailyReward>& f);

protected:
    virtual std::string StateFor(const DailyRewardItemInfo& data) const;
    virtual std::string Title(const DailyRewardItemInfo& data) const;
    int Counter() const { return currentDailyReward ? currentDailyReward->value() : 0; }

private:
    void pressClaim() { executeFirst(); }
    void preview(bool shown);

    std::string state_;
};

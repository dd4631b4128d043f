/*
 * Draws one day cell by comparing its index with the shared day counter and the last claim's date,
 * then lets the player claim or preview it. setData picks the state through StateFor and caches it
 * in state_. The pointer handlers read that cache, so after a claim or a change of day the cell
 * needs setData again before it behaves differently.
 */
#include "home/ItemDailyReward.h"

#include "data/TrovekUtility.h"
#include "engine/core/Format.h"
#include "engine/data/Kinds.h"
#include "framework/ui/UIElement.h"
#include "home/DailyRewardRules.h"

bool ItemDailyReward::CheckTimeDiff() const {
    // Without a timeClaim variable the last claim counts as the minimum date.
    const engine::DateTime last = timeClaim ? timeClaim->value() : engine::DateTime::minValue();
    return DailyRewardRules::IsNewDay(last, TrovekUtility::Now());
}

std::string ItemDailyReward::StateFor(const DailyRewardItemInfo& data) const {
    const int current = Counter();
    // With the counter at 3, day 2 is "Claimed" and day 4 "Locked"; day 3 is "ClaimAble", or
    // "Locked" while today's claim is already made.
    if (data.index == current && CheckTimeDiff()) return "ClaimAble";
    if (data.index < current) return "Claimed";
    return "Locked";
}

std::string ItemDailyReward::Title(const DailyRewardItemInfo& data) const {
    return engine::format("{0} {1}", "Day", data.index);
}

void ItemDailyReward::setData(DailyRewardItemInfoRef data) {
    BaseItem::setData(data);
    // The base class still receives the null, but the cell keeps its last look and state.
    if (!data) return;
    if (RewardPanel* panel = rewardPanel.get()) panel->DataSource(RewardPanel::Lines(data->itemRewardInfo));
    state_ = StateFor(*data);
    if (engine::VisualStateMachine* machine = stateMachine.get()) {
        // Passing through "Default" gives each state the same starting point when a cell is
        // reused.
        machine->setState("Default");
        machine->setState(state_);
    }
    if (engine::Text* title = txtDayTitle.get()) title->text(Title(*data));
}

void ItemDailyReward::preview(bool shown) {
    RewardPanel* panel = rewardPanel.get();
    UIElement* element = panel ? panel->sceneObject().getComponent<UIElement>() : nullptr;
    if (!element) return;
    if (shown) element->show();
    else element->close();
}

void ItemDailyReward::onPointerDown(engine::PointerEventData&) {
    if (state_ == "Locked") preview(true);
}

void ItemDailyReward::onPointerUp(engine::PointerEventData&) {
    if (state_ == "Locked") preview(false);
}

void ItemDailyReward::onEnable() {
    if (engine::Button* button = claimButton.get())
        if (!button->onClick.contains(this, &ItemDailyReward::pressClaim))
            button->onClick.add(this, &ItemDailyReward::pressClaim);
}

void ItemDailyReward::onDisable() {
    if (engine::Button* button = claimButton.get()) button->onClick.remove(this, &ItemDailyReward::pressClaim);
}

void ItemDailyReward::describe(engine::FieldList<ItemDailyReward>& f) {
    f.field("txtDayTitle", &ItemDailyReward::txtDayTitle);
    f.field("rewardPanel", &ItemDailyReward::rewardPanel);
    f.field("currentDailyReward", &ItemDailyReward::currentDailyReward);
    f.field("timeClaim", &ItemDailyReward::timeClaim);
    f.field("stateMachine", &ItemDailyReward::stateMachine);
    f.field("claimButton", &ItemDailyReward::claimButton);
}

ENGINE_KIND(ItemDailyReward);

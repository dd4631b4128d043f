/*
 * Drives the login reward from the saved counter to the granted items. CheckShow or Show opens the
 * popup and ShowDailyReward fills it; a press on a cell comes back through slot 0 of onDataAction
 * to ClaimReward, which grants what that cell holds, moves the counter and redraws. The two shared
 * variables are the working copy of the save, filled in onEnable and written back by SaveDaily.
 * Opening and claiming both pass playable() first, so a broken setup is logged and the popup stays
 * shut.
 */
#include "home/BoxDailyReward.h"

#include <memory>
#include <string>
#include <vector>

#include "data/GlobalVariables.h"
#include "data/TrovekUtility.h"
#include "engine/core/EventBus.h"
#include "engine/core/Log.h"
#include "engine/data/Kinds.h"
#include "engine/state/SharedEvent.h"
#include "engine/time/Routine.h"
#include "heroes/PurchaseSave.h"
#include "home/BoxDailyRewardLong.h"
#include "home/DailyRewardRules.h"
#include "home/GlobalRewardEvent.h"

namespace {
// Null when there is no hub, so onEnable and onDisable test the result before they use it.
engine::SharedEvent<>* showDaily() {
    auto hub = GlobalVariables::Instance();
    return hub ? hub->showDaily.get() : nullptr;
}
}  // namespace

// After a true result the callers dereference dailyRewardContainer and both shared variables
// without testing them again.
bool BoxDailyReward::playable() const {
    const DailyRewardContainer* data = dailyRewardContainer.get();
    if (!data) {
        engine::Log::error("BoxDailyReward \"" + sceneObject().name() + "\": no reward data (dailyRewardContainer)");
        return false;
    }
    if (!data->Playable()) {
        engine::Log::error("BoxDailyReward: the reward data \"" + data->id() +
                           "\" cannot be played (its problems were logged at load)");
        return false;
    }
    if (!currentDailyReward || !timeClaim) {
        engine::Log::error("BoxDailyReward \"" + sceneObject().name() + "\": its shared variables are not set");
        return false;
    }
    return true;
}

bool BoxDailyReward::CheckTime() const {
    // Without timeClaim the earliest date stands in, so the check answers as it does for a player
    // who never claimed.
    return DailyRewardRules::IsNewDay(timeClaim ? timeClaim->value() : engine::DateTime::minValue(),
                                      TrovekUtility::Now());
}

bool BoxDailyReward::CheckShow() {
    if (!playable()) return false;
    int saved = PurchaseSave::Get(SaveDailyReward, 1);
    if (saved < 1) {
        engine::Log::warning("BoxDailyReward: the saved day " + std::to_string(saved) + " is below 1; day 1 is next");
        saved = 1;
    }
    // Assigned only on a difference, since a change runs SaveDaily while the box is enabled.
    if (currentDailyReward->value() != saved) currentDailyReward->value(saved);
    if (!CheckTime()) return false;
    // Must follow the time check: after the seventh claim the counter stays at 8 for the rest of
    // that day, and goes back to 1 once a new day makes a claim due.
    if (currentDailyReward->value() > limitDay) currentDailyReward->value(1);
    if (UIElement* popup = container.get()) popup->show();
    ShowDailyReward();
    return true;
}

void BoxDailyReward::Show() {
    // A true CheckShow has already opened and filled the popup; going on would roll the rewards a
    // second time.
    if (!playable() || CheckShow()) return;
    if (UIElement* popup = container.get()) popup->show();
    ShowDailyReward();
}

void BoxDailyReward::ShowDailyReward() {
    // Cleared before the check, so unplayable data leaves an empty list and not the cells of the
    // last roll.
    DataSource({});
    if (!playable()) return;
    const DailyRewardContainer& data = *dailyRewardContainer;
    std::vector<DailyRewardItemInfoRef> infos;
    // The smaller bound wins: limitDay 7 with five reward lists gives cells for days 1 to 5.
    const int days = std::min(limitDay, static_cast<int>(data.listItemReward.size()));
    for (int i = 0; i < days; ++i) {
        auto info = std::make_shared<DailyRewardItemInfo>();
        info->itemRewardInfo = DailyRewardRules::Roll(data.listItemReward[static_cast<size_t>(i)]);
        // Days count from 1 to match the counter that ClaimReward compares them with.
        info->index = i + 1;
        infos.push_back(std::move(info));
    }
    DataSource(std::move(infos));
    // The handlers hold a Ref instead of this and look the box up when called; a null result makes
    // the call do nothing. Plain assignment replaces the handler of the last show, so they do not
    // pile up.
    engine::Ref<BoxDailyReward> self(this);
    for (const auto& ref : items)
        if (ItemDailyReward* view = ref.get())
            view->OnClaimDataEvent = [self] {
                if (BoxDailyReward* box = self.get()) box->OnUpdateView();
            };
}

void BoxDailyReward::ClaimReward(const std::any& rewardInfo) {
    // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
    // datum ends in the log. The type must match exactly: a DailyRewardItemInfo passed by value is
    // refused too.
    const auto* info = std::any_cast<DailyRewardItemInfoRef>(&rewardInfo);
    if (!info || !*info) {
        engine::Log::error("BoxDailyReward: a claim without a day cell's datum");
        return;
    }
    ClaimReward(**info);
}

bool BoxDailyReward::ClaimReward(const DailyRewardItemInfo& rewardInfo) {
    if (!playable()) return false;
    // Read before the grant, because Claim moves the counter. With the counter at 3, cells 2 and 4
    // are refused; after the claim it is 4 and the time is today's, so pressing cell 3 again fails
    // on both tests.
    const int day = currentDailyReward->value();
    // The claimable cell alone: the day to claim, not claimed today.
    if (rewardInfo.index != day || day < 1 || day > limitDay || !CheckTime()) return false;
    // Claim comes before SaveDaily, which writes what the variables hold. The explicit save is
    // needed because the change listeners are attached only while the box is enabled.
    if (!DailyRewardRules::Grant("BoxDailyReward", day, rewardInfo.itemRewardInfo, [&] {
            Claim();
            SaveDaily();
        }))
        return false;
    ShowDailyReward();
    return true;
}

// Makes no checks and grants nothing: called outside ClaimReward, it would use up a day without
// its reward.
void BoxDailyReward::Claim() {
    if (!currentDailyReward || !timeClaim) return;
    currentDailyReward->value(currentDailyReward->value() + 1);
    timeClaim->value(TrovekUtility::Now());
}

void BoxDailyReward::SaveDaily() {
    if (!currentDailyReward || !timeClaim) return;
    // One commit for both keys, since an advanced day stored beside the old claim time would let
    // the next day be claimed at once.
    PurchaseSave::Commit([&] {
        PurchaseSave::Set(SaveDailyRewardTime, timeClaim->value());
        PurchaseSave::Set(SaveDailyReward, currentDailyReward->value());
    });
}

void BoxDailyReward::Close() {
    if (onCloseBox) onCloseBox();
}

// Close() by itself leaves the popup up; it just runs the optional callback.
void BoxDailyReward::closeButtonPressed() {
    if (UIElement* popup = container.get()) popup->close();
    Close();
}

void BoxDailyReward::openLong() {
    BoxDailyRewardLong* track = dailyLong.get();
    UIElement* panel = track ? track->sceneObject().getComponent<UIElement>() : nullptr;
    if (panel) panel->show();
    else engine::Log::error("BoxDailyReward: the long track has no panel to open");
}

// Both parameters are taken by value: the coroutine keeps its own copies across the wait, where a
// reference to the caller's function could dangle.
engine::Routine BoxDailyReward::DelayAction(float pDelay, std::function<void()> pAction) {
    engine::WaitForSeconds wait{pDelay};
    co_await wait;
    if (pAction) pAction();
}

void BoxDailyReward::onCreate() {
    BaseBox::onCreate();
    if (BoxDailyRewardLong* track = dailyLong.get()) track->LoadDailyReward();
    // Slot 0 must exist before it is used, and the contains test keeps one press from running the
    // claim twice.
    if (onDataAction->empty()) onDataAction->resize(1);
    if (!(*onDataAction)[0].contains(this, &BoxDailyReward::claimAny))
        (*onDataAction)[0].add(this, &BoxDailyReward::claimAny);
}

void BoxDailyReward::onEnable() {
    // Both loaded before the listeners, so no save writes a value not read yet.
    if (timeClaim) timeClaim->value(PurchaseSave::Get(SaveDailyRewardTime, engine::DateTime::minValue()));
    if (currentDailyReward) currentDailyReward->value(PurchaseSave::Get(SaveDailyReward, 1));
    if (timeClaim) timeClaim->changed.add(this, &BoxDailyReward::SaveDaily);
    if (currentDailyReward) currentDailyReward->changed.add(this, &BoxDailyReward::SaveDaily);
    if (engine::SharedEvent<>* open = showDaily()) open->raised.add(this, &BoxDailyReward::Show);
    if (engine::Button* b = closeButton.get()) b->onClick.add(this, &BoxDailyReward::closeButtonPressed);
    if (engine::Button* b = longButton.get()) b->onClick.add(this, &BoxDailyReward::openLong);
}

// Mirrors onEnable; a listener left behind would be joined by a second one at the next enable.
void BoxDailyReward::onDisable() {
    if (timeClaim) timeClaim->changed.remove(this, &BoxDailyReward::SaveDaily);
    if (currentDailyReward) currentDailyReward->changed.remove(this, &BoxDailyReward::SaveDaily);
    if (engine::SharedEvent<>* open = showDaily()) open->raised.remove(this, &BoxDailyReward::Show);
    if (engine::Button* b = closeButton.get()) b->onClick.remove(this, &BoxDailyReward::closeButtonPressed);
    if (engine::Button* b = longButton.get()) b->onClick.remove(this, &BoxDailyReward::openLong);
}

void BoxDailyReward::describe(engine::FieldList<BoxDailyReward>& f) {
    f.field("attachMent", &BoxDailyReward::attachMent);
    f.field("itemTemplate", &BoxDailyReward::itemTemplate);
    f.field("currentDailyReward", &BoxDailyReward::currentDailyReward);
    f.field("timeClaim", &BoxDailyReward::timeClaim);
    f.field("dailyLong", &BoxDailyReward::dailyLong);
    f.field("dailyRewardContainer", &BoxDailyReward::dailyRewardContainer);
    f.field("container", &BoxDailyReward::container);
    f.field("limitDay", &BoxDailyReward::limitDay);
    f.field("closeButton", &BoxDailyReward::closeButton);
    f.field("longButton", &BoxDailyReward::longButton);
}

ENGINE_KIND(BoxDailyReward);

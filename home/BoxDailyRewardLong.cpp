/*
 * Moves the milestone counter and shows its page. Enabling runs dayStep, then ShowDailyReward; a
 * press comes through slot 0 of onDataAction to ClaimReward, which grants and stamps but leaves
 * the counter where it is. What links a claim to the next step is timeClaim together with the day
 * kept under LastTimeClaimKey: when both name the same day of the year, dayStep takes the
 * milestone as claimed and steps off it.
 */
#include "home/BoxDailyRewardLong.h"

#include <memory>
#include <string>

#include "data/TrovekUtility.h"
#include "engine/core/EventBus.h"
#include "engine/core/Log.h"
#include "engine/data/Kinds.h"
#include "framework/ui/UIElement.h"
#include "heroes/PurchaseSave.h"
#include "home/DailyRewardRules.h"
#include "home/GlobalRewardEvent.h"

// Gates showing and claiming but not the counter: dayStep tests just the two variables, so the
// days go on even when the reward data is broken.
bool BoxDailyRewardLong::playable() const {
    const DailyRewardContainer* data = dailyRewardContainer.get();
    if (!data) {
        engine::Log::error("BoxDailyRewardLong \"" + sceneObject().name() +
                           "\": no reward data (dailyRewardContainer)");
        return false;
    }
    if (!data->Playable()) {
        engine::Log::error("BoxDailyRewardLong: the reward data \"" + data->id() +
                           "\" cannot be played (its problems were logged at load)");
        return false;
    }
    if (!currentDailyReward || !timeClaim) {
        engine::Log::error("BoxDailyRewardLong \"" + sceneObject().name() + "\": its shared variables are not set");
        return false;
    }
    return true;
}

// Overwrites both variables, so a value not yet saved is lost. The default 0 is not a milestone,
// so a new player's first day step leads to 1.
void BoxDailyRewardLong::LoadDailyReward() {
    if (timeClaim) timeClaim->value(PurchaseSave::Get(SaveDailyRewardTime, engine::DateTime::minValue()));
    if (currentDailyReward) currentDailyReward->value(PurchaseSave::Get(SaveDailyReward, 0));
}

bool BoxDailyRewardLong::CheckTime() const {
    return DailyRewardRules::IsNewDay(timeClaim ? timeClaim->value() : engine::DateTime::minValue(),
                                      TrovekUtility::Now());
}

int BoxDailyRewardLong::LastTimeClaim() const { return PurchaseSave::Get(LastTimeClaimKey, 0); }
void BoxDailyRewardLong::LastTimeClaim(int value) { PurchaseSave::Set(LastTimeClaimKey, value); }

// For a new player who opens the track daily, 0 goes to 1 and is stamped. The next day 1 goes to 2
// without a stamp, so CheckTime still allows the claim. Claimed, 2 goes to 3 the day after;
// unclaimed, it stays 2, because the stamp and LastTimeClaim name different days.
void BoxDailyRewardLong::dayStep() {
    LoadDailyReward();
    if (!currentDailyReward || !timeClaim || !CheckTime()) return;
    const engine::DateTime now = TrovekUtility::Now();
    PurchaseSave::Commit([&] {
        const int c = currentDailyReward->value();
        if (!DailyRewardRules::IsMilestone(c)) {
            currentDailyReward->value(c + 1);
            // A milestone reached today stays claimable today.
            if (!DailyRewardRules::IsMilestone(c + 1)) timeClaim->value(now);
        } else if (timeClaim->value().dayOfYear() == LastTimeClaim()) {
            currentDailyReward->value(c + 1);
            timeClaim->value(now);
        }
        // Called explicitly because onEnable attaches the change listeners after this step.
        SaveDaily();
    });
}

void BoxDailyRewardLong::ShowDailyReward() {
    DataSource({});
    if (!playable()) return;
    const int c = currentDailyReward->value();
    StartDay = DailyRewardRules::StartDay(c);
    if (engine::Text* text = startDayText.get()) text->text(std::to_string(c));
    std::vector<DailyRewardItemInfoRef> infos;
    for (int i = 0; i < DailyRewardContainer::Milestones; ++i) {
        auto info = std::make_shared<DailyRewardItemInfo>();
        // The list depends on i alone, so the pages share the same five reward lists: days 2 and
        // 17 both roll from list 0.
        info->itemRewardInfo = DailyRewardRules::Roll(dailyRewardContainer->listRewardLong[static_cast<size_t>(i)]);
        // With StartDay 2 the cells stand for days 2, 5, 8, 11 and 14.
        info->index = StartDay + 3 * i;
        infos.push_back(std::move(info));
    }
    DataSource(std::move(infos));
    if (engine::Image* fill = fillProgress.get()) fill->fillAmount(DailyRewardRules::FillProgress(c));
}

// The result of the claim is dropped here, so a refusal for the wrong day or a second claim is
// silent; a wrong datum is logged.
void BoxDailyRewardLong::ClaimReward(const std::any& rewardInfo) {
    const auto* info = std::any_cast<DailyRewardItemInfoRef>(&rewardInfo);
    if (!info || !*info) {
        engine::Log::error("BoxDailyRewardLong: a claim without a milestone cell's datum");
        return;
    }
    ClaimReward(**info);
}

bool BoxDailyRewardLong::ClaimReward(const DailyRewardItemInfo& rewardInfo) {
    if (!playable()) return false;
    const int c = currentDailyReward->value();
    // A claim leaves c unchanged, so it is the new stamp, through CheckTime, that refuses a second
    // press on the same day.
    if (rewardInfo.index != c || !DailyRewardRules::IsMilestone(c) || !CheckTime()) return false;
    if (!DailyRewardRules::Grant("BoxDailyRewardLong", c, rewardInfo.itemRewardInfo, [&] {
            Claim();
            SaveDaily();
        }))
        return false;
    ShowDailyReward();
    return true;
}

void BoxDailyRewardLong::Claim() {
    // One clock reading serves both records. Two readings on either side of midnight would name
    // different days, and dayStep would then take the milestone as unclaimed.
    const engine::DateTime now = TrovekUtility::Now();
    if (timeClaim) timeClaim->value(now);
    // Goes straight to the save and not through a shared variable, so SaveDaily does not cover it.
    // ClaimReward therefore calls Claim inside the callback it hands to Grant.
    LastTimeClaim(now.dayOfYear());
}

void BoxDailyRewardLong::SaveDaily() {
    if (!currentDailyReward || !timeClaim) return;
    PurchaseSave::Commit([&] {
        PurchaseSave::Set(SaveDailyRewardTime, timeClaim->value());
        PurchaseSave::Set(SaveDailyReward, currentDailyReward->value());
    });
}

void BoxDailyRewardLong::Close() {
    if (onCloseBox) onCloseBox();
}

void BoxDailyRewardLong::closeButtonPressed() {
    if (UIElement* panel = sceneObject().getComponent<UIElement>()) panel->close();
    Close();
}

void BoxDailyRewardLong::onCreate() {
    BaseBox::onCreate();
    LoadDailyReward();
    CountDisplay = static_cast<int>(items.size());
    if (onDataAction->empty()) onDataAction->resize(1);
    if (!(*onDataAction)[0].contains(this, &BoxDailyRewardLong::claimAny))
        (*onDataAction)[0].add(this, &BoxDailyRewardLong::claimAny);
}

void BoxDailyRewardLong::onEnable() {
    // Runs before the listeners are attached, so the step is saved by its own commit and not once
    // per changed variable, and before the drawing, so the page shows the new counter.
    dayStep();
    if (currentDailyReward) currentDailyReward->changed.add(this, &BoxDailyRewardLong::SaveDaily);
    ShowDailyReward();
    if (timeClaim) timeClaim->changed.add(this, &BoxDailyRewardLong::SaveDaily);
    if (engine::Button* b = closeButton.get()) b->onClick.add(this, &BoxDailyRewardLong::closeButtonPressed);
}

void BoxDailyRewardLong::onDisable() {
    if (currentDailyReward) currentDailyReward->changed.remove(this, &BoxDailyRewardLong::SaveDaily);
    if (timeClaim) timeClaim->changed.remove(this, &BoxDailyRewardLong::SaveDaily);
    if (engine::Button* b = closeButton.get()) b->onClick.remove(this, &BoxDailyRewardLong::closeButtonPressed);
}

void BoxDailyRewardLong::describe(engine::FieldList<BoxDailyRewardLong>& f) {
    f.field("attachMent", &BoxDailyRewardLong::attachMent);
    f.field("itemTemplate", &BoxDailyRewardLong::itemTemplate);
    f.field("currentDailyReward", &BoxDailyRewardLong::currentDailyReward);
    f.field("timeClaim", &BoxDailyRewardLong::timeClaim);
    f.field("dailyRewardContainer", &BoxDailyRewardLong::dailyRewardContainer);
    f.field("startDayText", &BoxDailyRewardLong::startDayText);
    f.field("fillProgress", &BoxDailyRewardLong::fillProgress);
    f.field("percentProgressConfig", &BoxDailyRewardLong::percentProgressConfig);
    f.field("limitDay", &BoxDailyRewardLong::limitDay);
    f.field("closeButton", &BoxDailyRewardLong::closeButton);
}

ENGINE_KIND(BoxDailyRewardLong);

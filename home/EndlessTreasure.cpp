/*
 * Runs the weekly chain of free packs: it loads the saved position, binds the current group's
 * packs to cells, and moves the position on when a cell asks for a claim. The position lives
 * twice, in the save keys and in the shared variables the views listen to; a reset or a claim
 * writes the keys first and the variables after. Changes of the variables come back through
 * ChangeGroup and ChangeClaimIndex, which save them and rebuild the cells for a new group. Each
 * entry point that shows or claims checks for a new week first.
 */
#include "home/EndlessTreasure.h"

#include <algorithm>

#include "data/TrovekUtility.h"
#include "engine/core/EventBus.h"
#include "engine/core/Log.h"
#include "engine/data/Kinds.h"
#include "framework/TimeSpanExtensions.h"
#include "heroes/PurchaseSave.h"
#include "home/GlobalRewardEvent.h"
#include "home/HomeScene.h"
#include "home/ShowToastEvent.h"

namespace {
constexpr const char* WeekKey = "LastWeekEndless";
constexpr const char* GroupKey = "EndlessGroup";
constexpr const char* ClaimKey = "EndlessClaim";
}  // namespace

int EndlessTreasure::CurrentWeekOfYear() { return TrovekUtility::CurrentWeekOfYear(); }

engine::TimeSpan EndlessTreasure::TimeLeftToNextWeek(engine::DateTime now) {
    const int d = static_cast<int>(now.dayOfWeek());
    // With Sunday as 0, Wednesday (3) gives 5 days and Sunday gives 1; Monday gives 0, which
    // becomes 7.
    int days = (8 - d) % 7;
    if (days == 0) days = 7;
    // The days are counted from today's midnight, so Monday 10:00 leaves 6d 14h 0m.
    return now.date().addDays(days) - now;
}

engine::TimeSpan EndlessTreasure::TimeLeftToNextWeek() { return TimeLeftToNextWeek(TrovekUtility::Now()); }

std::string EndlessTreasure::ResetText(engine::TimeSpan left) {
    return left.totalDays() >= 1 ? TimeSpanExtensions::ToStringDHM(left) : TimeSpanExtensions::ToStringHMS(left);
}

int EndlessTreasure::LastWeekEndless() const { return PurchaseSave::Get(WeekKey, 0); }
void EndlessTreasure::LastWeekEndless(int value) { PurchaseSave::Set(WeekKey, value); }

// A config set on the component takes precedence over the global one; the result can still be
// null.
const EndlessTreasureConfig* EndlessTreasure::chain() const {
    if (const EndlessTreasureConfig* own = config.get()) return own;
    return EndlessTreasureConfig::Instance().get();
}

int EndlessTreasure::group() const {
    const engine::SharedVariable<int>* v = currentGroup.get();
    return v ? v->value() : 0;
}

int EndlessTreasure::claim() const {
    const engine::SharedVariable<int>* v = currentClaim.get();
    return v ? v->value() : 0;
}

bool EndlessTreasure::resetOnNewWeek() {
    const int week = CurrentWeekOfYear();
    // Any difference resets the chain, a lower week number included, so the turn of the year needs
    // no special case.
    if (week == LastWeekEndless()) return false;
    // The week and both positions go into one commit, so the week cannot be recorded as reset with
    // the old position still saved.
    PurchaseSave::Commit([&] {
        LastWeekEndless(week);
        PurchaseSave::Set(GroupKey, 0);
        PurchaseSave::Set(ClaimKey, 0);
    });
    if (engine::SharedVariable<int>* v = currentGroup.get()) v->value(0);
    if (engine::SharedVariable<int>* v = currentClaim.get()) v->value(0);
    return true;
}

void EndlessTreasure::onCreate() {
    BaseBox::onCreate();
    if (!currentGroup || !currentClaim)
        engine::Log::error("EndlessTreasure \"" + sceneObject().name() + "\": currentGroup or currentClaim is not set");
    // Loaded without notifying, since restoring a saved position is not a change to animate or
    // save again.
    if (engine::SharedVariable<int>* v = currentGroup.get()) v->setValueWithoutNotify(PurchaseSave::Get(GroupKey, 0));
    if (engine::SharedVariable<int>* v = currentClaim.get()) v->setValueWithoutNotify(PurchaseSave::Get(ClaimKey, 0));
    resetOnNewWeek();
    // Always heard, so the home can open the screen while it is closed.
    if (engine::SharedEvent<>* open = showEndless.get()) open->raised.add([this] { Show(); }, this);
    if (engine::Button* button = openButton.get()) button->onClick.add(this, &EndlessTreasure::Show);
}

void EndlessTreasure::Show() {
    resetOnNewWeek();
    UpdateView();
    if (UIElement* panel = container.get()) panel->show();
}

void EndlessTreasure::Close() {
    if (UIElement* panel = container.get()) panel->close();
    if (HomeScene* home = HomeScene::Instance().get()) home->CheckTutorialEvent();
}

void EndlessTreasure::UpdateView() {
    const EndlessTreasureConfig* settings = chain();
    if (!settings || settings->data.empty()) {
        // An empty list clears cells left from an earlier binding.
        DataSource({});
        return;
    }
    const int last = static_cast<int>(settings->data.size()) - 1;
    // The saved group may run past the end: with 4 groups, a saved 7 shows group 3, the last one.
    const EndlessTreasureData& shown = settings->data[static_cast<size_t>(std::clamp(group(), 0, last))];
    std::vector<std::shared_ptr<EndlessPack>> packs;
    for (int i = 0; i < EndlessTreasureData::PackCount; ++i)
        packs.push_back(std::make_shared<EndlessPack>(shown.Pack(i)));
    DataSource(std::move(packs));
}

void EndlessTreasure::Claim(EndlessPackUI& pack) {
    if (resetOnNewWeek()) {
        UpdateView();  // the pressed pack belonged to last week's chain
        return;
    }
    if (!pack.Data()) return;
    // At position 1, pack 2 gets the toast, pack 0 falls out silently at the next check, and pack
    // 1 goes on to be claimed.
    if (pack.Locked()) {
        engine::EventBus::Raise(ShowToastEvent{LockedToast});
        return;
    }
    if (pack.Index != claim()) return;  // claimed already
    // Checked before anything is written: with no subscriber the event would reach nobody while
    // the position still moved on, and the pack would be lost.
    if (engine::EventBus::SubscriberCount<GlobalRewardEvent>() == 0) {
        engine::Log::error("EndlessTreasure: no reward popup to receive the pack; the claim is refused");
        return;
    }
    // Extracted once, ahead of the commit, so the event carries one settled list of lines.
    std::vector<ItemWithQuantity> rewards;
    for (const RewardConfig& reward : pack.Data()->rewards)
        for (ItemWithQuantity& line : reward.Extract()) rewards.push_back(std::move(line));
    int nextClaim = claim() + 1;
    int nextGroup = group();
    // After pack 2 the next claim would be 3, so it wraps to 0 and the group goes up by one. The
    // group is not capped here; UpdateView clamps it for display.
    if (nextClaim >= EndlessTreasureData::PackCount) {
        nextClaim = 0;
        ++nextGroup;
    }
    PurchaseSave::Commit([&] {
        // Raised inside the commit so that what the popup saves on hearing it joins the same write
        // as the new position.
        engine::EventBus::Raise(GlobalRewardEvent{Title, {}, rewards, std::string(Placement)});
        PurchaseSave::Set(GroupKey, nextGroup);
        PurchaseSave::Set(ClaimKey, nextClaim);
        // The listeners (views, the keys again) hear of it once the write is done.
        PurchaseSave::AfterCommit([self = engine::Ref<EndlessTreasure>(this), nextGroup, nextClaim] {
            // The screen may be gone by the time this runs, hence the reference taken in the
            // capture and the null check.
            EndlessTreasure* screen = self.get();
            if (!screen) return;
            engine::SharedVariable<int>* g = screen->currentGroup.get();
            engine::SharedVariable<int>* c = screen->currentClaim.get();
            // Compared before the claim position is set, because that notifies listeners. The
            // claim goes first so that the cells ChangeGroup rebuilds already read the new
            // position: after the third pack they see 0, not 2.
            const bool groupChanged = g && g->value() != nextGroup;
            if (c) c->value(nextClaim);
            if (g && groupChanged) g->value(nextGroup);
        });
    });
}

void EndlessTreasure::ChangeGroup() {
    if (AnimationQueue* animation = cellAnimation.get()) animation->PlayAnimation();
    // Repeats the value a claim or reset has just saved, and also records a change made to the
    // variable elsewhere.
    PurchaseSave::Set(GroupKey, group());
    UpdateView();
}

void EndlessTreasure::ChangeClaimIndex() { PurchaseSave::Set(ClaimKey, claim()); }

void EndlessTreasure::onEnable() {
    if (engine::SharedVariable<int>* v = currentGroup.get()) v->changed.add(this, &EndlessTreasure::ChangeGroup);
    if (engine::SharedVariable<int>* v = currentClaim.get()) v->changed.add(this, &EndlessTreasure::ChangeClaimIndex);
    if (engine::Button* button = closeButton.get())
        if (!button->onClick.contains(this, &EndlessTreasure::Close))
            button->onClick.add(this, &EndlessTreasure::Close);
}

void EndlessTreasure::onDisable() {
    if (engine::SharedVariable<int>* v = currentGroup.get()) v->changed.remove(this, &EndlessTreasure::ChangeGroup);
    if (engine::SharedVariable<int>* v = currentClaim.get())
        v->changed.remove(this, &EndlessTreasure::ChangeClaimIndex);
    if (engine::Button* button = closeButton.get()) button->onClick.remove(this, &EndlessTreasure::Close);
}

void EndlessTreasure::onUpdate() {
    if (engine::Text* text = timeToReset.get()) text->text(ResetText(TimeLeftToNextWeek()));
}

void EndlessTreasure::onDestroy() {
    // Pairs with the listener from onCreate, which stays through disabling and captures this, so
    // it must not outlive the component.
    if (engine::SharedEvent<>* open = showEndless.get()) open->raised.removeAll(this);
}

void EndlessTreasure::describe(engine::FieldList<EndlessTreasure>& f) {
    f.field("attachMent", &EndlessTreasure::attachMent);
    f.field("itemTemplate", &EndlessTreasure::itemTemplate);
    f.field("config", &EndlessTreasure::config);
    f.field("container", &EndlessTreasure::container);
    f.field("currentGroup", &EndlessTreasure::currentGroup);
    f.field("currentClaim", &EndlessTreasure::currentClaim);
    f.field("timeToReset", &EndlessTreasure::timeToReset);
    f.field("cellAnimation", &EndlessTreasure::cellAnimation);
    f.field("showEndless", &EndlessTreasure::showEndless);
    f.field("openButton", &EndlessTreasure::openButton);
    f.field("closeButton", &EndlessTreasure::closeButton);
}

ENGINE_KIND(EndlessTreasure);

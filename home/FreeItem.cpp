/*
 * Counts down a daily allowance of free claims and keeps it in two places: the shared variable
 * that the view reads, and PurchaseSave under Key(). Enabling copies the saved count into the
 * variable and starts listening, so a later change of the variable runs ChangeValue, which saves
 * it and redraws. Watch spends a claim once the video reports its reward, and raises a
 * GlobalRewardEvent that leaves the granting to the popup.
 */
#include "home/FreeItem.h"

#include "engine/core/EventBus.h"
#include "engine/core/Log.h"
#include "engine/data/Kinds.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "heroes/PurchaseSave.h"
#include "home/ButtonBuy.h"
#include "home/GlobalRewardEvent.h"
#include "home/RewardedVideo.h"

namespace {
engine::DateTime deviceNow() { return engine::World::current().deviceClock().now(); }
}  // namespace

std::string FreeItem::Key() const { return std::string("FreeItem_") + engine::enumName(freeType); }

int FreeItem::CountFree() const { return PurchaseSave::Get(Key(), freeCount); }
void FreeItem::CountFree(int value) { PurchaseSave::Set(Key(), value); }
engine::DateTime FreeItem::LastTimeFree() const {
    return PurchaseSave::Get(Key() + "_Time", engine::DateTime::minValue());
}
void FreeItem::LastTimeFree(engine::DateTime value) { PurchaseSave::Set(Key() + "_Time", value); }

// The next local midnight minus now: at 23:59:30 this gives 30 seconds.
double FreeItem::GetSecondsUntilMidnight() const {
    const engine::DateTime now = deviceNow();
    return (now.date().addDays(1) - now).totalSeconds();
}

void FreeItem::UpdateView() {
    engine::SharedVariable<int>* left = freeVariable.get();
    if (!left) return;
    // On a new day the full allowance returns to the variable silently, so ChangeValue, which
    // calls this method, is not entered again. The saved count follows at the next notified
    // change.
    if (LastTimeFree().dayOfYear() != deviceNow().dayOfYear()) left->setValueWithoutNotify(freeCount);
    const int count = left->value();
    if (engine::Text* t = countFreeText.get()) t->text("Free (" + std::to_string(count) + ")");
    if (count <= 0)
        if (engine::Text* t = countDownText.get()) t->text(FormatCountDown(GetSecondsUntilMidnight()));
    countDown = count <= 0;
    if (engine::Button* b = btn.get()) b->interactable(count > 0);
}

void FreeItem::ChangeValue() {
    if (engine::SharedVariable<int>* left = freeVariable.get()) CountFree(left->value());
    UpdateView();
}

void FreeItem::Watch() {
    engine::Ref<FreeItem> self(this);
    RewardedVideo::Show(
        [self] {
            FreeItem* item = self.get();
            engine::SharedVariable<int>* left = item ? item->freeVariable.get() : nullptr;
            if (!left) return;
            // Midnight may have passed during the video; this refills the count before it is
            // tested.
            item->UpdateView();
            if (left->value() <= 0) return;  // the day's claims ran out while the video played
            if (engine::EventBus::SubscriberCount<GlobalRewardEvent>() == 0) {
                engine::Log::error("FreeItem: no reward popup; the claim is not used");
                return;
            }
            PurchaseSave::Commit([&] {
                // The time goes first: lowering the count runs UpdateView through ChangeValue, and
                // with yesterday's time still stored it would refill 3 - 1 = 2 back to 3.
                item->LastTimeFree(deviceNow());
                left->value(left->value() - 1);
                engine::EventBus::Raise(GlobalRewardEvent{"Free Reward",
                                                          [self] {
                                                              // Only a redraw: the event carries a placement, so
                                                              // the popup does the granting.
                                                              if (FreeItem* i = self.get()) i->UpdateView();
                                                          },
                                                          item->rewards, std::string("FreeReward")});
            });
        },
        std::nullopt, *this);
}

void FreeItem::onEnable() {
    engine::SharedVariable<int>* left = freeVariable.get();
    if (!left) {
        engine::Log::error("FreeItem \"" + sceneObject().name() + "\": freeVariable is not set");
        return;
    }
    // Done silently and before listening, so loading the count does not save it again.
    left->setValueWithoutNotify(CountFree());
    UpdateView();
    left->changed.add(this, &FreeItem::ChangeValue);
    if (engine::Button* b = btn.get()) b->onClick.add(this, &FreeItem::Watch);
}

void FreeItem::onDisable() {
    if (engine::SharedVariable<int>* left = freeVariable.get()) left->changed.remove(this, &FreeItem::ChangeValue);
    if (engine::Button* b = btn.get()) b->onClick.remove(this, &FreeItem::Watch);
}

void FreeItem::onUpdate() {
    // UpdateView sets the flag, so the clock text is rebuilt per frame only while no claims are
    // left.
    if (!countDown) return;
    if (engine::Text* t = countDownText.get()) t->text(FormatCountDown(GetSecondsUntilMidnight()));
}

void FreeItem::describe(engine::FieldList<FreeItem>& f) {
    f.field("freeType", &FreeItem::freeType);
    f.field("freeCount", &FreeItem::freeCount);
    f.field("countDownText", &FreeItem::countDownText);
    f.field("countFreeText", &FreeItem::countFreeText);
    f.field("rewards", &FreeItem::rewards);
    f.field("btn", &FreeItem::btn);
    f.field("freeVariable", &FreeItem::freeVariable);
}

ENGINE_KIND(FreeItem);

/*
 * Settles a won battle once the last wave ends, then waits for a claim. Show shuts out the fail
 * popup, moves chapter progress, builds the reward lines and saves mine and duel results at once.
 * Claim and ClaimX2 meet in ClaimStep, which pays the normal mode's rewards and leaves. In that
 * mode baseLine_ is shared with the reward list, so a doubled claim changes the listed line
 * itself.
 */
#include "battle/PopupVictory.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleResult.h"
#include "battle/GameBattleManager.h"
#include "battle/MineProgress.h"
#include "battle/PopupFail.h"
#include "data/GameData.h"
#include "data/GameDataVariable.h"
#include "data/GlobalVariables.h"
#include "data/TrovekUtility.h"
#include "engine/core/Random.h"
#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "framework/ui/UIElement.h"
// The result popups show their lines in the shared reward list of the hero screens.
#include "heroes/RewardPanel.h"
#include "services/ADSManagerAPI.h"
#include "services/AppEventTrackerManager.h"

namespace Trovek {

int PopupVictory::RefundEnergy(int energy, int deposit) {
    // Energy at or above the cap is returned as it is, since the min below would lower it. From 3
    // under the cap, a deposit of 5 adds 3 and the rest is lost.
    if (deposit <= 0 || energy >= EnergyCap) return energy;
    return std::min(energy + deposit, EnergyCap);
}

void PopupVictory::OnBusEvent(const EndWaveEvent& e) {
    if (e.lastWave) Show();
}

void PopupVictory::Show() {
    // One result per battle: a second last-wave end, or one after the fail result, is ignored.
    if (shown_) return;
    PopupFail* fail = engine::World::current().findObjectOfType<PopupFail>(true);
    // The fail popup is asked before any state changes: a shown fail result ends this call, while
    // an open revive offer only gets closed.
    if (fail && fail->ResultShown()) return;
    if (fail && fail->OfferOpen()) fail->CloseOffer();
    shown_ = true;

    // From here PopupFail ignores deaths, and a revive video that ends late does nothing.
    TrovekUtility::IsWinGame(true);
    engine::Time::timeScale(1);
    if (UIElement* popup = content.get()) popup->show();

    GlobalVariables* hub = GlobalVariables::Instance().get();
    GameData* save = hub ? hub->Record() : nullptr;
    const BattleMode mode = BattleResult::Mode();
    normal_ = mode == BattleMode::Normal;

    baseLine_ = std::make_shared<ItemWithQuantity>(reward);
    baseLine_->quantity = 150 + engine::Random::range(-10, 10);
    reward.quantity = baseLine_->quantity;

    bool firstClear = false;
    if (normal_ && save && hub) {
        // Only a chapter's victory moves chapter progress; duels and the mine never do.
        if (BattleResult::Chapter() == save->BestZone) {
            // Reached only by the first win of the furthest chapter. With BestZone 3, a win of
            // chapter 3 makes it 4, and winning 3 again no longer matches.
            firstClear = true;
            save->BestZone += 1;
            save->BestWave = 0;
            if (auto* best = hub->currentBestChapter.get()) best->setValueWithoutNotify(save->BestZone);
        }
        // A normal win, even a replay, sets the current chapter to the best one.
        if (auto* chapter = hub->currentChapter.get()) chapter->value(save->BestZone);
        const int deposit = hub->DepositEnergy();
        if (deposit > 0) {
            const int energy = hub->Energy();
            // Emptied before the refund is paid, so the same deposit cannot be returned twice.
            hub->DepositEnergy(0);
            if (const int refunded = RefundEnergy(energy, deposit); refunded != energy) hub->Energy(refunded);
        }
        if (auto* record = hub->gameDataVariable.get()) record->RaiseChanged();
    }
    GameBattleManager::LoseCount(0);

    rewards.clear();
    if (normal_) {
        rewards.push_back(baseLine_);
        if (firstClear) {
            if (auto* exp = BattleResult::Currency("Exp"))
                rewards.push_back(std::make_shared<ItemWithQuantity>(exp, 100));
            // BestZone was already raised above: a first clear of chapter 7 leaves 8 and gives the
            // slot item, while chapter 8 leaves 9 and gives none.
            if (save && save->BestZone <= 8)
                if (auto* slot = BattleResult::Currency("SlotItem"))
                    rewards.push_back(std::make_shared<ItemWithQuantity>(slot, 1));
        }
    } else {
        rewards = BattleResult::MineLootLines();
    }
    if (RewardPanel* panel = rewardPanel.get()) panel->DataSource(rewards);

    // The loot and a won next level are saved together; a won replay leaves the level.
    if (mode == BattleMode::Mine) MineProgress::Win();
    // A duel that fells its boss keeps its score as one the hero lost does, saved at once.
    if (mode == BattleMode::Boss) BossInfoSave::Save(TrovekUtility::VarientBoss(), BattleResult::DuelRecordWithDamage());
    Ixel::Pellora::AppEventTrackerManager::PushLevelComplete(BattleResult::ModeName(), BattleResult::Chapter());
}

void PopupVictory::Claim() {
    if (!shown_ || claimed_) return;
    factorReward = 1;
    ClaimStep();
}

void PopupVictory::ClaimX2() {
    if (!shown_ || claimed_) return;
    // The popup stays until the video has been watched: without one, both claims remain.
    ADSManagerAPI::ShowRewardVideo(
        [self = engine::Ref<PopupVictory>(this)] {
            PopupVictory* popup = self.get();
            if (!popup || popup->claimed_) return;
            popup->factorReward = 2;
            popup->ClaimStep();
        },
        std::nullopt, *this);
}

void PopupVictory::ClaimStep() {
    // Set first, so a second click or a video that ends after a plain claim pays nothing.
    claimed_ = true;
    if (engine::SceneObject* blocker = blockTouch.get()) blocker->setActive(true);
    if (UIElement* popup = content.get()) popup->close();
    // With factor 2 a base of 154 is granted as 308, while the first-clear lines keep their
    // amounts. Other modes have nothing left to pay here.
    if (baseLine_) {
        baseLine_->quantity = static_cast<int>(std::trunc(factorReward * static_cast<float>(baseLine_->quantity)));
        reward.quantity = baseLine_->quantity;
    }
    if (normal_) BattleResult::Grant(rewards, "Victory");
    BattleResult::Transition(*this);
}

void PopupVictory::onCreate() {
    if (auto* button = claimButton.get()) button->onClick.add(this, &PopupVictory::Claim);
    if (auto* button = claimX2Button.get()) button->onClick.add(this, &PopupVictory::ClaimX2);
}

void PopupVictory::onEnable() { engine::EventBus::Subscribe<EndWaveEvent>(this); }

void PopupVictory::onDisable() {
    engine::EventBus::Unsubscribe<EndWaveEvent>(this);
    // ClaimStep switches the blocker on and does not switch it off again.
    if (engine::SceneObject* blocker = blockTouch.get()) blocker->setActive(false);
}

void PopupVictory::describe(engine::FieldList<PopupVictory>& f) {
    f.field("content", &PopupVictory::content);
    f.field("rewardPanel", &PopupVictory::rewardPanel);
    f.field("blockTouch", &PopupVictory::blockTouch);
    f.field("reward", &PopupVictory::reward);
    f.field("factorReward", &PopupVictory::factorReward);
    f.field("claimButton", &PopupVictory::claimButton);
    f.field("claimX2Button", &PopupVictory::claimX2Button);
}

}  // namespace Trovek

ENGINE_KIND(Trovek::PopupVictory);

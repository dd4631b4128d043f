/*
 * Takes the hero's death to its end: an optional revive, then a result and the way home.
 * OnBusEvent picks the path, the offer ends in Revived, Continue or CloseOffer, and ShowFail opens
 * the result that Claim or ClaimX2 finishes in ClaimStep. The flags offerOpen_, resultShown_ and
 * claimed_ guard these steps, since clicks, the countdown, video callbacks and a victory can cross
 * each other. Duel and mine rewards are granted while the result opens; normal and Dravon rewards
 * wait for the claim.
 */
#include "battle/PopupFail.h"

#include <cmath>

#include "battle/BattleResult.h"
#include "battle/BossInfoSaveVariable.h"
#include "battle/BossModeConfig.h"
#include "battle/EnemySpawner.h"
#include "battle/GameBattleManager.h"
#include "battle/LevelData.h"
#include "data/GameConfig.h"
#include "data/GameDataVariable.h"
#include "data/GameManager.h"
#include "data/GlobalVariables.h"
#include "data/TrovekUtility.h"
#include "data/inventory/IExtract.h"
#include "data/inventory/ItemTreasureInfo.h"
#include "engine/core/Random.h"
#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/StringUtils.h"
#include "framework/ui/UIElement.h"
// The result popups show their lines in the shared reward list of the hero screens.
#include "heroes/RewardPanel.h"
// One batch for the duel's grant and its score, as the home screens' purchases do.
#include "heroes/PurchaseSave.h"
// A plain event record of the HUD's toasts.
#include "home/ShowToastEvent.h"
#include "services/ADSManagerAPI.h"
#include "services/AdsManager.h"
#include "services/AppEventTrackerManager.h"

namespace Trovek {

namespace {

using Tracker = Ixel::Pellora::AppEventTrackerManager;

// Drops the fraction and goes through 64 bits, since a double can exceed the range of int.
std::string dotted(double value) {
    return StringUtils::convertMoneyAndAddDot(static_cast<std::int64_t>(std::trunc(value)));
}

// Zero stands for missing level data or an unknown chapter as well as for a chapter without waves,
// and FailBase then pays 0.
int chapterWaves() {
    const LevelData* levels = LevelData::Instance().get();
    const int index = levels ? levels->ZoneIndexOfChapter(BattleResult::Chapter()) : -1;
    return index >= 0 ? static_cast<int>(levels->zones[static_cast<size_t>(index)].waves.size()) : 0;
}

int currentWave() {
    const GlobalVariables* hub = GlobalVariables::Instance().get();
    return hub && hub->currentWave ? hub->currentWave->value() : 0;
}

}  // namespace

int PopupFail::FailBase(int random, int waves, int wave) {
    // A chapter without waves has no share to give.
    if (waves <= 0) return 0;
    // The integer division comes first, so the share per wave is whole: with random 5, 20 waves
    // and wave 12, 155 / 20 is 7 and the result is 84, not 93.
    return ((150 + random) / waves) * wave;
}

// The fraction is dropped: wave 2 gives 13 and wave 4 gives 26.
int PopupFail::FailExp(int wave) { return static_cast<int>(std::trunc(static_cast<float>(wave) * ExpPerWave)); }

void PopupFail::OnBusEvent(const FailedEvent&) {
    // The first result wins: a death after the victory opened changes nothing.
    if (TrovekUtility::IsWinGame() || resultShown_) return;
    if (BattleResult::Mode() == BattleMode::Boss) ShowFail();
    else ShowRevive();
}

void PopupFail::ShowRevive() {
    if (isRevive) {
        ShowFail();
        return;
    }
    const GlobalVariables* hub = GlobalVariables::Instance().get();
    // This is only the button's state at opening; ReviveGem checks the balance again before it
    // charges.
    if (engine::Button* gem = btnReviveGem.get()) gem->interactable(hub && hub->Gem() >= ReviveGems);
    if (UIElement* offer = popupRevive.get()) offer->show();
    engine::Time::timeScale(0);
    countDownRevive = ReviveTime;
    cacheCountDown = static_cast<int>(ReviveTime);
    if (engine::Text* text = countDownReviveText.get()) text->text(std::to_string(cacheCountDown));
    // Spent as soon as the offer opens, whether or not it is taken; the next death finds it set
    // and skips the offer.
    isRevive = true;
    stopCount = false;
    offerOpen_ = true;
}

// Counts in unscaled time because the offer sets the time scale to 0. The number shown is one
// above the whole seconds left: at 4.98 the whole part is 4 and the text stays 5, at 3.99 it turns
// to 4, and below 1 it reads 1. The cached whole part keeps the text from being set in every
// frame. Running out counts as declining.
void PopupFail::onUpdate() {
    if (!offerOpen_ || stopCount || countDownRevive <= 0) return;
    countDownRevive -= engine::Time::unscaledDeltaTime();
    const int w = static_cast<int>(std::trunc(countDownRevive));
    if (countDownRevive > 0 && w != cacheCountDown) {
        if (engine::Text* text = countDownReviveText.get()) text->text(std::to_string(w + 1));
        cacheCountDown = w;
    }
    if (countDownRevive <= 0) Continue();
}

void PopupFail::ReviveGem() {
    if (!offerOpen_ || TrovekUtility::IsWinGame()) return;
    GlobalVariables* hub = GlobalVariables::Instance().get();
    if (!hub || hub->Gem() < ReviveGems) {
        engine::EventBus::Raise(ShowToastEvent{"Not enough Gems"});
        return;
    }
    // Charged before the revive. Revived then closes the offer, so a second click stops at the
    // offerOpen_ check and costs nothing.
    hub->SetGem(hub->Gem() - ReviveGems, "Revive");
    Revived(false);
}

void PopupFail::Revive() {
    if (!offerOpen_ || TrovekUtility::IsWinGame()) return;
    if (!Ixel::AdsManager::IsRewardedAdsReady()) return;
    // Keeps the countdown from running out and declining the offer behind the video. It is not
    // cleared here, so an unfinished video leaves the offer open without a time limit.
    stopCount = true;
    BattleResult::ResumeBattleSpeed();
    ADSManagerAPI::ShowRewardVideo(
        [self = engine::Ref<PopupFail>(this)] {
            PopupFail* popup = self.get();
            // The offer may have closed meanwhile (declined, or the victory took over).
            if (!popup || !popup->offerOpen_ || TrovekUtility::IsWinGame()) return;
            popup->Revived(true);
        },
        std::string("Revive"), *this);
}

// Shared end of both revives. The offer is marked closed first, so the countdown and repeated
// calls find nothing to do. byVideo only tells the tracker how the revive was paid.
void PopupFail::Revived(bool byVideo) {
    offerOpen_ = false;
    BattleResult::ResumeBattleSpeed();
    if (UIElement* offer = popupRevive.get()) offer->close();
    if (GameBattleManager* battle = GameBattleManager::Instance().get()) battle->ReviveMainCharacter();
    countDownRevive = 0;
    Tracker::PushLevelRevive(byVideo, BattleResult::ModeName(), BattleResult::Chapter());
}

// Reached from the button and from an expired countdown. Clearing offerOpen_ first lets just one
// of them report the surrender and open the result.
void PopupFail::Continue() {
    if (!offerOpen_) return;
    offerOpen_ = false;
    if (UIElement* offer = popupRevive.get()) offer->close(true);
    Tracker::PushLevelSurender(BattleResult::ModeName(), BattleResult::Chapter());
    countDownRevive = 0;
    ShowFail();
}

// Called by PopupVictory::Show before the win flag is set. Unlike Continue, it reports no
// surrender and opens no fail result.
void PopupFail::CloseOffer() {
    if (!offerOpen_) return;
    offerOpen_ = false;
    stopCount = true;
    countDownRevive = 0;
    if (UIElement* offer = popupRevive.get()) offer->close(true);
}

void PopupFail::ShowFail() {
    if (resultShown_ || TrovekUtility::IsWinGame()) return;
    // Set before anything is granted, so a second call cannot pay duel rewards or raise the lose
    // count again.
    resultShown_ = true;
    offerOpen_ = false;
    engine::Time::timeScale(1);
    if (UIElement* popup = popupFail.get()) popup->show();

    GlobalVariables* hub = GlobalVariables::Instance().get();
    // Kept for ClaimStep, which must settle the same mode that was shown here.
    mode_ = BattleResult::Mode();
    switch (mode_) {
        case BattleMode::Boss: {
            // Filled once, then both shown and granted, so the panel and the inventory agree.
            std::vector<std::shared_ptr<ItemWithQuantity>> lines;
            const GameConfig* config = GameConfig::Instance().get();
            // The variant indexes two separate lists, the configured rewards here and the shared
            // variables below, so each gets its own range check. A variant outside the config
            // gives an empty reward list, but its damage is still saved.
            const int variant = TrovekUtility::VarientBoss();
            const bool known = config && variant >= 0 && variant < static_cast<int>(config->bossModeConfigs.size()) &&
                               config->bossModeConfigs[static_cast<size_t>(variant)];
            if (known)
                for (const auto& extraction : config->bossModeConfigs[static_cast<size_t>(variant)]->rewards)
                    if (extraction)
                        if (const auto drop = extraction->ExtractData(); drop && drop->item)
                            lines.push_back(std::make_shared<ItemWithQuantity>(drop->item.get(), drop->quantity));
            if (RewardPanel* panel = rewards.get()) panel->DataSource(lines);
            BossInfoSaveVariable* shared = variant >= 0 && variant < static_cast<int>(bossInfoSaveVariable.size())
                                               ? bossInfoSaveVariable[static_cast<size_t>(variant)].get()
                                               : nullptr;
            // The saved record is the truth (the home screens save every change); the score
            // and the duel's rewards are written in one batch as the result shows, so quitting
            // before the way home loses neither.
            const BossInfoSave record = BattleResult::DuelRecordWithDamage();
            const double damage = GameBattleManager::DamageBoss;
            PurchaseSave::Commit([&] {
                BattleResult::Grant(lines, "FailBossDungeon");
                PurchaseSave::Set(BossInfoSave::SaveKey(variant), record);
            });
            if (engine::Text* text = damageText.get()) text->text(dotted(damage));
            if (engine::Text* text = totalDamageText.get())
                text->text(StringUtils::convertMoneyAndAddDot(record.damageBoss));
            if (shared) shared->value(record);
            break;
        }
        case BattleMode::Mine: {
            // A failed mine level keeps its loot and nothing else.
            const auto lines = BattleResult::MineLootLines();
            if (RewardPanel* panel = rewards.get()) panel->DataSource(lines);
            if (engine::Text* text = damageText.get()) text->text("");
            if (engine::Text* text = totalDamageText.get()) text->text("");
            break;
        }
        case BattleMode::Normal:
        case BattleMode::Dravon: {
            rewardsNormal.clear();
            // The streak grows here, and PopupVictory::Show sets it back to 0.
            GameBattleManager::LoseCount(GameBattleManager::LoseCount() + 1);
            const int wave = currentWave();
            // A copy of the scene's reward, held by both baseLine_ and rewardsNormal, so ClaimStep
            // can scale the listed line through baseLine_. The Exp line is separate and is not
            // doubled.
            baseLine_ = std::make_shared<ItemWithQuantity>(reward);
            baseLine_->quantity = FailBase(engine::Random::range(-10, 10), chapterWaves(), wave);
            reward.quantity = baseLine_->quantity;
            rewardsNormal.push_back(baseLine_);
            if (auto* exp = BattleResult::Currency("Exp"))
                rewardsNormal.push_back(std::make_shared<ItemWithQuantity>(exp, FailExp(wave)));
            if (RewardPanel* panel = rewardsNormalPopup.get()) panel->DataSource(rewardsNormal);
            break;
        }
    }
    Tracker::PushLevelFail(BattleResult::ModeName(), BattleResult::Chapter());
    if (hub)
        if (auto* record = hub->gameDataVariable.get()) record->RaiseChanged();
    // The loot listed above is claimed now, without waiting for a button; ClaimStep grants nothing
    // for this mode.
    if (mode_ == BattleMode::Mine) BattleResult::ClaimMine();
}

void PopupFail::Claim() {
    if (!resultShown_ || claimed_) return;
    factorReward = 1;
    ClaimStep();
}

// Nothing is marked claimed until the video's callback runs, so the plain claim stays open
// meanwhile. If that is used first, the callback sees claimed_ and stops.
void PopupFail::ClaimX2() {
    if (!resultShown_ || claimed_) return;
    ADSManagerAPI::ShowRewardVideo(
        [self = engine::Ref<PopupFail>(this)] {
            PopupFail* popup = self.get();
            if (!popup || popup->claimed_) return;
            popup->factorReward = 2;
            popup->ClaimStep();
        },
        std::nullopt, *this);
}

void PopupFail::ClaimStep() {
    // Set first, so a late callback or a second click cannot grant twice.
    claimed_ = true;
    if (engine::SceneObject* blocker = blockTouch.get()) blocker->setActive(true);
    if (UIElement* popup = popupFail.get()) popup->close();
    // Duels and the mine leave baseLine_ null. With factor 2 a base of 84 becomes 168, and since
    // the list holds the same object, the grant below pays the new amount.
    if (baseLine_) {
        baseLine_->quantity = static_cast<int>(std::trunc(factorReward * static_cast<float>(baseLine_->quantity)));
        reward.quantity = baseLine_->quantity;
    }
    if (mode_ == BattleMode::Normal || mode_ == BattleMode::Dravon) BattleResult::Grant(rewardsNormal, "Fail");
    BattleResult::Transition(*this);
}

void PopupFail::onCreate() {
    if (auto* button = btnReviveGem.get()) button->onClick.add(this, &PopupFail::ReviveGem);
    if (auto* button = btnReviveVideo.get()) button->onClick.add(this, &PopupFail::Revive);
    if (auto* button = btnContinue.get()) button->onClick.add(this, &PopupFail::Continue);
    if (auto* button = claimButton.get()) button->onClick.add(this, &PopupFail::Claim);
    if (auto* button = claimX2Button.get()) button->onClick.add(this, &PopupFail::ClaimX2);
}

// Deaths are heard only while this component is enabled, so it must stay enabled while its two
// panels are hidden.
void PopupFail::onEnable() { engine::EventBus::Subscribe<FailedEvent>(this); }

void PopupFail::onDisable() {
    engine::EventBus::Unsubscribe<FailedEvent>(this);
    if (engine::SceneObject* blocker = blockTouch.get()) blocker->setActive(false);
}

void PopupFail::describe(engine::FieldList<PopupFail>& f) {
    f.field("popupFail", &PopupFail::popupFail);
    f.field("popupRevive", &PopupFail::popupRevive);
    f.field("countDownReviveText", &PopupFail::countDownReviveText);
    f.field("btnReviveGem", &PopupFail::btnReviveGem);
    f.field("reward", &PopupFail::reward);
    f.field("blockTouch", &PopupFail::blockTouch);
    f.field("rewardsNormalPopup", &PopupFail::rewardsNormalPopup);
    f.field("rewards", &PopupFail::rewards);
    f.field("bossInfoSaveVariable", &PopupFail::bossInfoSaveVariable);
    f.field("damageText", &PopupFail::damageText);
    f.field("totalDamageText", &PopupFail::totalDamageText);
    f.field("factorReward", &PopupFail::factorReward);
    f.field("btnReviveVideo", &PopupFail::btnReviveVideo);
    f.field("btnContinue", &PopupFail::btnContinue);
    f.field("claimButton", &PopupFail::claimButton);
    f.field("claimX2Button", &PopupFail::claimX2Button);
}

}  // namespace Trovek

ENGINE_KIND(Trovek::PopupFail);

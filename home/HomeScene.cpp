/*
 * Runs the home screen between battles: it starts battles and decides what the player is shown on
 * arrival. PlayNormal checks energy and calls Play, which has HandOver copy the chosen hero and
 * the equipped items into the battle record before the scene loads. On enabling, StartSequence
 * waits for the end of the frame, unlocks features by progress, and calls CheckTutorial, which
 * looks for the next thing to present. Finished presentations and tutorial changes lead back to
 * CheckTutorial, so waiting features appear one after another. The hub's battleMode steers both
 * halves and must be set before Play.
 */
#include "home/HomeScene.h"

#include <algorithm>
#include <memory>

#include "battle/DungeonMineConfig.h"
#include "battle/GameScene.h"
#include "battle/LevelData.h"
#include "data/CharacterInstanceSaveVariable.h"
#include "data/GameConfig.h"
#include "data/GameDataVariable.h"
#include "data/GameManager.h"
#include "data/GlobalVariables.h"
#include "data/TrovekUtility.h"
#include "data/inventory/IEquipData.h"
#include "engine/core/Log.h"
#include "engine/data/DeepCopy.h"
#include "engine/data/Kinds.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "framework/ui/VeltGroupTabUI.h"
#include "home/EnergyService.h"
#include "home/IDailyRewardBox.h"
#include "home/ITutorialQueue.h"
#include "home/LockFeature.h"
#include "home/ShowToastEvent.h"
#include "home/TransitionLoading.h"

namespace {

constexpr float EnableDelay = 0.05f;
constexpr float TutorialKeyDelay = 0.01f;

// Why the battle mode's level cannot be played; empty when it can.
std::string unplayable(const GlobalVariables& hub) {
    switch (hub.battleMode()) {
        case BattleMode::Normal: {
            const Trovek::LevelData* levels = hub.levelData.get();
            const int chapter = hub.currentChapter ? hub.currentChapter->value() : 0;
            // A negative zone index means that the level data does not know the chapter. Without a
            // current chapter in the hub, chapter 0 is looked up.
            if (!levels || levels->ZoneIndexOfChapter(chapter) < 0)
                return "chapter " + std::to_string(chapter) + " is not in the level data";
            return {};
        }
        case BattleMode::Boss: {
            const GameConfig* config = GameConfig::Instance().get();
            const int variant = TrovekUtility::VarientBoss();
            // Variants count from 0, so three configured duels allow 0 to 2. The mine levels below
            // follow the same rule.
            if (!config || variant < 0 || variant >= static_cast<int>(config->bossModeConfigs.size()))
                return "boss-duel variant " + std::to_string(variant) + " is not configured";
            return {};
        }
        case BattleMode::Mine: {
            const Trovek::DungeonMineConfig* mine = Trovek::DungeonMineConfig::Instance().get();
            const int level = TrovekUtility::LevelChallenge();
            if (!mine || level < 0 || level >= static_cast<int>(mine->levels.size()))
                return "mine level index " + std::to_string(level) + " is not configured";
            return {};
        }
        case BattleMode::Dravon: return {};
    }
    return {};
}

bool taken(const SlotInventory& stack) {
    // The cast gives null both for a stack without extra data and for one whose data is not
    // equipment, so neither goes into battle.
    const auto* equip = dynamic_cast<const IEquipData*>(stack.dataExtend.get());
    return equip && equip->IsEquip() && stack.item != "Star";
}

bool hasIcon(GAME_FEATURE feature) {
    const GameConfig* config = GameConfig::Instance().get();
    return config && config->GetFeatureIcon(feature);
}

}  // namespace

GameData* HomeScene::record() const {
    // The leading :: names the type, because the member of the same name hides it here. The
    // scene's own variable comes first and the hub is the fallback; callers edit the record in
    // place through the pointer and then call save().
    if (::GameDataVariable* data = GameDataVariable.get()) return &data->value();
    const GlobalVariables* hub = GlobalVariables::Instance().get();
    return hub ? hub->Record() : nullptr;
}

void HomeScene::save() const {
    if (GameManager* manager = GameManager::InstanceRaw().get()) manager->SaveGame();
}

void HomeScene::PlayNormal() {
    if (Ixel::Orvo::TransitionLoading::Busy()) {
        engine::Log::warning("HomeScene: play while a transition runs; ignored");
        return;
    }
    GlobalVariables* hub = GlobalVariables::Instance().get();
    if (!hub) {
        engine::Log::error("HomeScene: no global variables; no battle");
        return;
    }
    // Brings the energy up to date before the comparison, so the player is not turned away over a
    // stale amount.
    EnergyService::Recalculate();
    if (hub->Energy() < BattleEnergy) {
        engine::EventBus::Raise(ShowToastEvent{"Not enough energy"});
        return;
    }
    // Set before Play, because HandOver checks the level of whichever mode the hub holds.
    hub->battleMode(BattleMode::Normal);
    if (!Play()) return;
    // Charged only after Play reports a loading battle, so a missing hero, an unplayable level or
    // a refused load costs nothing. With energy equal to BattleEnergy the battle starts and leaves
    // 0.
    hub->Energy(hub->Energy() - BattleEnergy);
    hub->DepositEnergy(BattleEnergy);
}

// Starts a battle in the mode the hub already holds and charges nothing itself. True means that
// the load is under way, and a caller with a price to take should wait for that.
bool HomeScene::Play() {
    if (Ixel::Orvo::TransitionLoading::Busy()) {
        engine::Log::warning("HomeScene: a battle asked for while a transition runs; refused");
        return false;
    }
    if (!HandOver()) return false;
    Ixel::Orvo::TransitionLoading* overlay = Ixel::Orvo::TransitionLoading::Instance().get();
    overlay->LoadScene(Trovek::GameScene::SceneName, engine::LoadSceneMode::Additive);
    // A refused load (logged by the overlay) is no battle, so nothing may be charged for it.
    return overlay->IsLoading();
}

// All checks come before the first write, so a refusal leaves the battle record and the wave
// counter as they were.
bool HomeScene::HandOver() {
    ::GameDataVariable* saved = GameDataVariable.get();
    CharacterInstanceSaveVariable* inBattle = variableInBattle.get();
    GlobalVariables* hub = GlobalVariables::Instance().get();
    if (!saved || !inBattle || !hub) {
        engine::Log::error("HomeScene: the scene lacks the save record, the battle record or the hub; no battle");
        return false;
    }
    const std::string chosen = selectCharacter ? selectCharacter->value() : std::string();
    GameData& data = saved->value();
    const auto hero = std::find_if(data.characterInventory.begin(), data.characterInventory.end(),
                                   [&](const CharacterInstanceSave& c) { return c.characterID == chosen; });
    if (hero == data.characterInventory.end()) {
        engine::Log::error("HomeScene: no hero record \"" + chosen + "\"; no battle");
        return false;
    }
    if (const std::string why = unplayable(*hub); !why.empty()) {
        engine::Log::error("HomeScene: " + why + "; no battle");
        return false;
    }

    // Hero and stacks are deep copies, so changes made during the battle do not reach the saved
    // record through shared pointers.
    CharacterInstanceSave copy = engine::deepCopy(*hero);
    Inventory equipped;
    if (data.mainGameInventory)
        for (const auto& stack : data.mainGameInventory->slots)
            if (stack && taken(*stack))
                equipped.slots.push_back(std::make_shared<SlotInventory>(engine::deepCopy(*stack)));
    // The card counters start afresh in every battle, whatever is equipped.
    copy.takeAllCardCount = 0;
    copy.rerollCardCount = 0;
    copy.inventory = std::make_shared<Inventory>();
    *copy.inventory = std::move(equipped);
    inBattle->value(std::move(copy));
    // The wave counter restarts at 0; it may still hold the value of the previous battle.
    if (auto* wave = hub->currentWave.get()) wave->value(0);
    return true;
}

// Compares chapter first, then wave. A row for chapter 3, level 5 is reached at chapter 3 wave 5
// and at chapter 4 wave 0, but not at chapter 3 wave 4. Returns true only if something new was
// unlocked, so the caller can skip the save.
bool HomeScene::UnlockReachedFeatures(GameData& data) {
    const GameConfig* config = GameConfig::Instance().get();
    if (!config) return false;
    bool added = false;
    for (const FeatureConfig& row : config->featureConfig)
        if (row.chapterUnlock < data.BestZone ||
            (row.chapterUnlock == data.BestZone && data.BestWave >= row.levelUnlock)) {
            // Asked before AddFeature, which would make the feature count as unlocked already.
            added = added || !data.IsFeatureUnlocked(row.feature);
            data.AddFeature(row.feature);
        }
    return added;
}

void HomeScene::presented(GAME_FEATURE feature) {
    if (GameData* data = record()) {
        auto& waiting = data->WaittingIntroFeature;
        // Removed and saved before the event below is raised. CheckTutorial takes the front of
        // this list, so a feature left in it would be presented again.
        if (auto at = std::find(waiting.begin(), waiting.end(), feature); at != waiting.end()) waiting.erase(at);
        save();
    }
    if (LockFeature* button = LockFeature::Find(feature)) button->Animation();
    engine::EventBus::Raise(UnlockFeatureEvent{feature});
}

void HomeScene::onCreate() {
    Singleton<HomeScene>::onCreate();
    if (GlobalVariables* hub = GlobalVariables::Instance().get()) hub->battleMode(BattleMode::Normal);
}

void HomeScene::onEnable() {
    // Lets the rating prompt be raised once per enabling; CheckTutorial sets the flag when it does
    // so.
    IsShowRate = false;
    TrovekUtility::OnChangeTutorialKeyEvent.add(this, &HomeScene::OnChangeTutorialKeyEvent);
    TrovekUtility::OnChangeTutorialEvent.add(this, &HomeScene::OnChangeTutorialEvent);
    engine::EventBus::Subscribe<UnlockFeatureCompleteEvent>(this);
    if (engine::Button* play = playButton.get()) play->onClick.add(this, &HomeScene::PlayNormal);
    startRoutine(DelayEnable());
    startRoutine(StartSequence());
}

engine::Routine HomeScene::StartSequence() {
    // At the end of the activation frame, so the lock buttons and the unlock popup of the home
    // root are enabled whatever their order in it.
    co_await engine::WaitForEndOfFrame{};
    // Runs before CheckTutorial, which depends on the unlocked features; the save is skipped when
    // nothing was added.
    if (GameData* data = record())
        if (UnlockReachedFeatures(*data)) save();
    CheckTutorial(true);

    if (GameData* data = record()) {
        // A feature without an icon cannot go through the unlock popup, so it is released here
        // directly instead of holding up the list.
        std::vector<GAME_FEATURE> released;
        auto& waiting = data->WaittingIntroFeature;
        // Walks backwards, because erasing index i moves only the entries after it, which have
        // been visited. The released features are therefore announced last to first.
        for (std::size_t i = waiting.size(); i-- > 0;)
            if (!hasIcon(waiting[i])) {
                released.push_back(waiting[i]);
                waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(i));
            }
        // Saved before the announcements, so the listeners run against a list that no longer holds
        // these features.
        if (!released.empty()) save();
        for (GAME_FEATURE feature : released) {
            if (LockFeature* button = LockFeature::Find(feature)) button->Animation();
            engine::EventBus::Raise(UnlockFeatureEvent{feature});
        }
    }

    GlobalVariables* hub = GlobalVariables::Instance().get();
    // onCreate sets the mode to Normal, so Boss is met here only if it was set after that, for
    // instance when the object is enabled again after a duel.
    if (hub && hub->battleMode() == BattleMode::Boss) {
        if (VeltGroupTabUI* tabs = menuTab.get()) tabs->changeTab(BossDuelTab, true, false);
        if (hub->showBossDuelEvent) hub->showBossDuelEvent->raise();
    }
}

void HomeScene::onDisable() {
    TrovekUtility::OnChangeTutorialKeyEvent.remove(this, &HomeScene::OnChangeTutorialKeyEvent);
    TrovekUtility::OnChangeTutorialEvent.remove(this, &HomeScene::OnChangeTutorialEvent);
    engine::EventBus::Unsubscribe<UnlockFeatureCompleteEvent>(this);
    if (engine::Button* play = playButton.get()) play->onClick.remove(this, &HomeScene::PlayNormal);
}

engine::Routine HomeScene::DelayEnable() {
    // Measured in real time: with a time scale of 0 left behind, a scaled wait would never reach
    // the line that restores it.
    engine::WaitForSecondsRealtime delay{EnableDelay};
    co_await delay;
    engine::Time::timeScale(1);
}

// Works down a fixed order and stops at the first match: equipment tutorial, chest tutorial, daily
// login, waiting feature, then sale or rating. enableScene is true only for the pass after
// enabling, and it affects the endless sale alone.
void HomeScene::CheckTutorial(bool enableScene) {
    GameData* data = record();
    GlobalVariables* hub = GlobalVariables::Instance().get();
    if (!data || !hub) return;

    // The chapter-chest condition, from the best chapter's first chest.
    bool chest = false;
    if (Trovek::LevelData* levels = hub->levelData.get();
        levels && data->BestZone >= 1 && data->BestZone <= static_cast<int>(levels->zones.size())) {
        // BestZone counts from 1 and the list from 0, so chapter 1 reads zones[0]; the condition
        // above keeps the index in range.
        Trovek::LevelElementData& zone = levels->zones[static_cast<std::size_t>(data->BestZone - 1)];
        int levelClaim = 0;
        if (!zone.rewards.empty()) {
            Trovek::RewardChapter& first = zone.rewards[0];
            // A claim level of 0 means that none is set, and a third of the chapter's waves is
            // used, rounded down: 20 waves give 6. The result is stored in the level data, so
            // later passes find it there.
            if (first.levelClaim == 0) first.levelClaim = static_cast<int>(zone.waves.size()) / 3;
            levelClaim = first.levelClaim;
        }
        const std::shared_ptr<ZoneInfo> progress = data->ZoneInfoSave.FindZone(0);
        // Needs a first chest that is still unclaimed. In chapter 1 the best wave must also reach
        // levelClaim, so with 6 wave 5 fails and wave 6 passes; beyond chapter 1 the wave no
        // longer matters.
        chest = progress && !progress->claimRewards.empty() && !progress->claimRewards[0] &&
                (data->BestZone > 1 || data->BestWave >= levelClaim);
    }
    IDailyRewardBox* box = engine::World::current().findObjectOfType<IDailyRewardBox>();

    const std::string key = TrovekUtility::TutorialKey();
    const int step = TrovekUtility::TutorialStep();
    if (step == 0 && key == TrovekUtility::Constant::Tutorial::Equipment) {
        TrovekUtility::TutorialKey(TrovekUtility::Constant::Tutorial::Equipment);
        // The key is given only when none is held, so repeated passes through this step do not
        // pile up keys.
        if (!data->mainGameInventory || data->mainGameInventory->GetQuantity("Key2", "Currency") <= 0)
            GameManager::AddItem("Key2", "Currency", 1, key);
        if (VeltGroupTabUI* tabs = menuTab.get()) {
            tabs->defaultTab = EquipmentTab;
            tabs->changeTab(EquipmentTab, true, true);
        }
        return;
    }
    if (key == TrovekUtility::Constant::Tutorial::ChestLevel && step == 0 && chest) {
        // Moves the tutorial on and leaves, so nothing else is put on screen over it.
        TrovekUtility::TutorialStep(1);
        return;
    }
    if (data->IsFeatureUnlocked(GAME_FEATURE::DAILY_LOGIN) && box && box->CheckShow()) {
        box->Show();
        return;
    }

    auto endlessOrRate = [&] {
        const bool normal = hub->battleMode() == BattleMode::Normal;
        // The sale can follow a win or a surrender, the rating only a win. A win where any sale
        // condition fails falls through to the rating, so one call raises at most one of them.
        if ((TrovekUtility::IsWinGame() || TrovekUtility::IsSurender()) &&
            data->IsFeatureUnlocked(GAME_FEATURE::ENDLESS_SALE) && normal && enableScene) {
            if (engine::SharedEvent<>* endless = showEndless.get()) endless->raise();
        } else if (TrovekUtility::IsWinGame() && !TrovekUtility::IsRated() && !IsShowRate) {
            IsShowRate = true;
            if (hub->showRate) hub->showRate->raise();
        }
    };

    if (!data->WaittingIntroFeature.empty()) {
        // Taken by value, because presented() later erases this entry from the list.
        const GAME_FEATURE feature = data->WaittingIntroFeature.front();
        LockFeature* button = LockFeature::Find(feature);
        const GameConfig* config = GameConfig::Instance().get();
        engine::Sprite* icon = config ? config->GetFeatureIcon(feature) : nullptr;
        engine::Ref<HomeScene> self(this);
        // The popup calls this when it is done, possibly after the home screen is gone, hence the
        // Ref instead of a plain this.
        auto complete = [self, feature] {
            if (HomeScene* home = self.get()) home->presented(feature);
        };
        if (icon) {
            UnlockFeatureAnimationEvent evt;
            evt.onComplete = complete;
            evt.nameFeature = config->GetFeatureName(feature).value_or("");
            evt.feature = feature;
            evt.icon = icon;
            if (button) evt.pos = &button->sceneObject();
            engine::EventBus::Raise(evt);
            return;
        }
        // With no icon there is no popup to wait for: the offer is made first, then the feature is
        // marked as presented at once.
        endlessOrRate();
        complete();
        return;
    }
    endlessOrRate();
}

void HomeScene::OnChangeTutorialEvent() {
    const ITutorialQueue* queue = engine::World::current().findObjectOfType<ITutorialQueue>(true);
    if (!queue) return;
    const std::optional<int> count = queue->CountStep(TrovekUtility::TutorialKey());
    // Checks again only when the step has passed the tutorial's last one: with a count of 4, step
    // 4 does nothing and step 5 does. A key for which the queue gives no count is ignored.
    if (count && *count < TrovekUtility::TutorialStep()) CheckTutorial(false);
}

void HomeScene::OnChangeTutorialKeyEvent() {
    // Put off by 0.01 s, so the check runs after the key's change notification has finished, not
    // inside it.
    invoke("CheckTutorialEvent", TutorialKeyDelay, [this] { CheckTutorialEvent(); });
}

// Carries the chain on: the finished feature has left the list by the time its popup reports
// through presented(), and this pass takes the next one. Passing false keeps the endless sale out
// of these follow-up passes.
void HomeScene::OnBusEvent(const UnlockFeatureCompleteEvent&) { CheckTutorial(false); }

// IsShowRate is not listed, being run-time state that onEnable resets.
void HomeScene::describe(engine::FieldList<HomeScene>& f) {
    f.field("GameDataVariable", &HomeScene::GameDataVariable);
    f.field("variableInBattle", &HomeScene::variableInBattle);
    f.field("selectCharacter", &HomeScene::selectCharacter);
    f.field("menuTab", &HomeScene::menuTab);
    f.field("showEndless", &HomeScene::showEndless);
    f.field("playButton", &HomeScene::playButton);
}

ENGINE_KIND(HomeScene);

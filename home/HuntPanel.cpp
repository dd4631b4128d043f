/*
 * Runs the hunt: rewards that build up while the player is away, the quick recon claims paid by a
 * video or by energy, and the small looping fight shown behind them. Rewards follow from two saved
 * times, the last claim and the last item roll, which HuntReward turns into items; rolls already
 * made wait in the record's spawnedReward until Claim() empties it. State that belongs together is
 * changed inside one PurchaseSave::Commit, and rewards leave through GlobalRewardEvent. onUpdate()
 * refreshes the away time and drives the fight while the hero model is visible.
 */
#include "home/HuntPanel.h"

#include <algorithm>
#include <memory>

#include "combat/fighter/CharacterItem.h"
#include "data/GameData.h"
#include "data/GameDataVariable.h"
#include "data/GlobalVariables.h"
#include "data/TrovekUtility.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/EventBus.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Kinds.h"
#include "engine/physics/Layers.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "framework/TimeSpanExtensions.h"
#include "heroes/PurchaseSave.h"
#include "home/EnergyService.h"
#include "home/GlobalRewardEvent.h"
#include "home/HuntReward.h"
#include "home/RewardedVideo.h"
#include "home/ShowToastEvent.h"

namespace {

// The comma expression registers the callback during static initialisation and then yields true
// for the constant. Clearing both statics on a world reset keeps a new world from starting with
// the old one's claim time or panel.
[[maybe_unused]] const bool huntPanelResetHook = (engine::World::onReset([] {
                                              HuntPanel::lastTimeClaim = engine::DateTime::minValue();
                                              HuntPanel::instance = nullptr;
                                          }),
                                          true);

constexpr const char* KeyLastTimeClaim = "LastTimeClaim";
constexpr const char* KeyLastTimeSpawnReward = "LastTimeSpawnReward";
constexpr const char* KeyLastTimeQuickRecon = "LastTimeQuickRecon";
constexpr const char* KeyFirstHunt = "FirstHunt";
constexpr const char* KeyCountFree = "CountQuickReconFree";
constexpr const char* KeyCountEnergy = "CountQuickReconEnergy";
constexpr float AttackZ = 2.5f;
constexpr float WalkSpeed = 0.5f;

engine::DateTime now() { return TrovekUtility::Now(); }

void toast(std::string text) { engine::EventBus::Raise(ShowToastEvent{std::move(text)}); }

GameData* record() { return PurchaseSave::Record(); }

void announceRecord() {
    auto hub = GlobalVariables::Instance();
    if (GameDataVariable* variable = hub ? hub->gameDataVariable.get() : nullptr) variable->RaiseChanged();
}

// Rewards are handed out only by raising GlobalRewardEvent, so without a subscriber a claim would
// use up its time, attempt or energy for nothing. Callers must ask this before they spend
// anything.
bool popupListening() {
    if (engine::EventBus::SubscriberCount<GlobalRewardEvent>() > 0) return true;
    engine::Log::error("HuntPanel: no reward popup; nothing is claimed");
    return false;
}

void onLayer(engine::SceneObject& object, int layer) {
    object.visit([layer](engine::SceneObject& o) {
        o.layer(layer);
        return true;
    });
}

// Gives null for an empty list, and also when the picked reference is empty, so callers test the
// result. The index relies on the upper bound being exclusive: with 3 entries it is 0, 1 or 2.
template <class T>
const T* pickUniform(const std::vector<engine::Ref<T>>& list) {
    if (list.empty()) return nullptr;
    return list[static_cast<size_t>(engine::Random::range(0, static_cast<int>(list.size())))].get();
}

}  // namespace

// ---- Saved values ----

engine::DateTime HuntPanel::LastTimeClaim() {
    // A save without this value reads as the earliest possible time, which would look like a very
    // long absence. onCreate() therefore runs StartHunt() before the first reward is worked out.
    return PurchaseSave::Get(KeyLastTimeClaim, engine::DateTime::minValue());
}
void HuntPanel::LastTimeClaim(engine::DateTime value) { PurchaseSave::Set(KeyLastTimeClaim, value); }
engine::DateTime HuntPanel::LastTimeSpawnReward() {
    return PurchaseSave::Get(KeyLastTimeSpawnReward, engine::DateTime::minValue());
}
void HuntPanel::LastTimeSpawnReward(engine::DateTime value) { PurchaseSave::Set(KeyLastTimeSpawnReward, value); }
engine::DateTime HuntPanel::LastTimeQuickRecon() {
    return PurchaseSave::Get(KeyLastTimeQuickRecon, engine::DateTime::minValue());
}
void HuntPanel::LastTimeQuickRecon(engine::DateTime value) { PurchaseSave::Set(KeyLastTimeQuickRecon, value); }

// ---- Rewards ----

int HuntPanel::bestChapter() const {
    const GameData* data = record();
    // The lower bound of 1 also covers a missing record, and keeps the "chapter - 1" used for
    // levels and list indices from going negative.
    return data ? std::max(1, data->BestZone) : 1;
}

int HuntPanel::CoinRate() const { return config ? config->CoinRate(bestChapter()) : 0; }
int HuntPanel::ExpRate() const { return config ? config->ExpRate(bestChapter()) : 0; }

std::vector<ItemWithQuantity> HuntPanel::GetReward(engine::DateTime timeClaim, engine::DateTime timeSpawnReward,
                                                   std::vector<SlotInventory>& savedReward, int& countReward) const {
    // Set before the early return, so callers can rely on the count even when there are no
    // settings.
    countReward = 0;
    const HuntConfig* settings = config.get();
    if (!settings) {
        engine::Log::error("HuntPanel \"" + sceneObject().name() + "\": config is not set");
        return {};
    }
    // savedReward is passed by reference and the count comes back with it. The caller must move
    // the spawn time on by that many periods, or the same periods would be rolled again at the
    // next call.
    return HuntReward::GetReward(*settings, bestChapter(), now(), timeClaim, timeSpawnReward, savedReward, countReward);
}

bool HuntPanel::rebase() {
    const engine::DateTime at = now();
    // Equal times count as fine. With a saved claim at 15:00 and a clock showing 14:00, both saved
    // times become 14:00 and true is returned.
    if (LastTimeClaim() <= at) return false;
    // The clock went back behind the last claim: nothing is earned for it, and accrual
    // starts again from now instead of waiting for the old time.
    PurchaseSave::Commit([&] {
        LastTimeClaim(at);
        LastTimeSpawnReward(at);
    });
    // The away text reads this static copy and not the saved value, so it has to follow each
    // change of the saved time.
    lastTimeClaim = at;
    return true;
}

void HuntPanel::StartHunt() {
    const engine::DateTime at = now();
    // Both times start equal, so nothing is due yet. The static copy is left alone here; Show()
    // takes it over from the save.
    LastTimeClaim(at);
    LastTimeSpawnReward(at);
}

void HuntPanel::UpdateReward() {
    GameData* data = record();
    if (!data) return;
    // Must come before the times are read below, so that neither the reward nor the number of due
    // rolls is worked out from a claim in the future.
    rebase();
    const auto show = [&] {
        int n = 0;
        std::vector<ItemWithQuantity> list = GetReward(LastTimeClaim(), LastTimeSpawnReward(), data->spawnedReward, n);
        if (RewardPanel* panel = rewardDisplayPanel.get()) panel->DataSource(RewardPanel::Lines(list));
        // With 20-minute periods, a last roll at 10:00 and a look at 10:50, two rolls are made and
        // the time moves to 10:40. The remaining 10 minutes count towards the third roll.
        if (n > 0) {
            // Whole periods only: a partial period carries over to the next look.
            LastTimeSpawnReward(LastTimeSpawnReward() +
                                engine::TimeSpan::fromTicks(HuntReward::RollPeriod().ticks() * n));
            announceRecord();
        }
    };
    // Only new rolls change anything to save.
    if (HuntReward::RollsDue(now(), LastTimeClaim(), LastTimeSpawnReward()) > 0) PurchaseSave::Commit(show);
    else show();
}

void HuntPanel::Show() {
    // Done first so that the attempt counters shown at the end belong to the current day.
    CheckDailyReset();
    rebase();
    // Read after the rebase, which may have moved the saved time.
    lastTimeClaim = LastTimeClaim();
    if (UIElement* panel = container.get()) panel->show();
    if (engine::Text* t = textCoin.get()) t->text(engine::format("{0}/Hour", CoinRate()));
    if (engine::Text* t = textExp.get()) t->text(engine::format("{0}/Hour", ExpRate()));

    if (engine::SceneObject* holder = attachmentHero.get()) {
        // Counting down keeps the remaining indices valid even if a destroyed child leaves the
        // list at once.
        for (int i = holder->transform().childCount() - 1; i >= 0; --i)
            engine::Object::destroy(&holder->transform().child(i).sceneObject());
        // Dropped before the lookup: if the selected hero has no model, it stays null and
        // onUpdate() leaves the fight standing still.
        characterAnimator = nullptr;
        const std::string id = selectCharacter ? selectCharacter->value() : std::string();
        const CharacterItem* hero = engine::AssetDatabase::current().find<CharacterItem>(id);
        if (const engine::ObjectTemplate* model = hero ? hero->Model() : nullptr) {
            engine::SceneObject& copy = model->instantiate(&holder->transform());
            onLayer(copy, renderLayer());
            characterAnimator = copy.getComponentInChildren<engine::Animator>(true);
        } else {
            engine::Log::warning("HuntPanel: no hero model for the selected hero \"" + id + "\"");
        }
    }
    UpdateReward();
    UpdateView();
}

void HuntPanel::Close() {
    if (UIElement* panel = container.get()) panel->close();
}

void HuntPanel::Claim() {
    GameData* data = record();
    if (!data || !popupListening()) return;
    rebase();
    // Carries the outcome out of the commit, so the toast is raised after the saving is done.
    bool empty = false;
    PurchaseSave::Commit([&] {
        int n = 0;
        std::vector<ItemWithQuantity> rewards =
            GetReward(LastTimeClaim(), LastTimeSpawnReward(), data->spawnedReward, n);
        // Periods that were rolled without yielding anything are still used up, so pressing again
        // does not roll them a second time. The claim time stays as it was.
        if (rewards.empty()) {
            empty = true;
            if (n > 0)
                LastTimeSpawnReward(LastTimeSpawnReward() +
                                    engine::TimeSpan::fromTicks(HuntReward::RollPeriod().ticks() * n));
            return;
        }
        const engine::DateTime at = now();
        // Unlike in UpdateReward(), a started period is dropped: with a last roll at 10:40 and a
        // claim at 10:50, the next period counts from 10:50.
        LastTimeSpawnReward(at);
        LastTimeClaim(at);
        lastTimeClaim = at;
        // Times and waiting rolls are reset before the event is raised, so a listener or callback
        // that calls UpdateReward() right away does not see the claimed rewards again.
        data->spawnedReward.clear();
        // The popup may call back later, when this panel could be gone. The callback therefore
        // holds a reference it can test instead of a bare this.
        engine::Ref<HuntPanel> self(this);
        engine::EventBus::Raise(GlobalRewardEvent{"Hunt Reward",
                                                  [self] {
                                                      if (HuntPanel* p = self.get()) p->UpdateReward();
                                                  },
                                                  std::move(rewards), std::string("HuntReward")});
        UpdateReward();
        announceRecord();
    });
    if (empty) toast("No reward to claim");
}

// ---- Quick recon ----

void HuntPanel::SpawnRewardQuicRecon() {
    // Quick recon is worked out as an ordinary absence that began QuickReconHours ago, with both
    // times set to that moment.
    const engine::DateTime from = now() - engine::TimeSpan::fromHours(HuntReward::QuickReconHours);
    // A throwaway list stands in for the record's spawnedReward, so the rolls made here never mix
    // with those waiting for the normal claim.
    std::vector<SlotInventory> none;
    int n = 0;
    cacheRewardQuickRecon = GetReward(from, from, none, n);
    // Only the first two entries are shown, while the cache keeps the full list that a claim pays
    // out. The minimum covers lists with fewer than two entries.
    std::vector<ItemWithQuantity> preview(
        cacheRewardQuickRecon.begin(),
        cacheRewardQuickRecon.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(2, cacheRewardQuickRecon.size())));
    if (RewardPanel* panel = rewardQuickRecon.get()) panel->DataSource(RewardPanel::Lines(preview));
}

void HuntPanel::QuickRecon() {
    CheckDailyReset();
    if (UIElement* panel = panelQuickRecon.get()) panel->show();
    // Rolled anew at each opening, so the preview and the claim that follows use the same cached
    // list.
    SpawnRewardQuicRecon();
    UpdateView();
}

void HuntPanel::ClaimReconFree() {
    CheckDailyReset();
    // A first test, so that no video starts without an attempt left. The attempt itself is taken
    // only in the callback.
    if (!countQuickReconFree || countQuickReconFree->value() <= 0) {
        toast("Not enough Free Quick Recon Available");
        return;
    }
    engine::Ref<HuntPanel> self(this);
    RewardedVideo::Show(
        [self] {
            HuntPanel* p = self.get();
            if (!p || !p->countQuickReconFree) return;
            // The day may have changed during the video, so the counters are brought up to date
            // before the second test.
            p->CheckDailyReset();
            if (p->countQuickReconFree->value() <= 0 || !popupListening()) return;  // used up while the video played
            if (p->cacheRewardQuickRecon.empty()) p->SpawnRewardQuicRecon();
            PurchaseSave::Commit([&] {
                p->countQuickReconFree->value(p->countQuickReconFree->value() - 1);
                // Called directly so the new count is saved even while the panel is disabled and
                // not listening to the counter.
                p->ChangeQuickRecon();
                // Raised in the same commit as the lowered counter, so the spent attempt and its
                // reward belong to one save step. The callback rolls the list for the next claim.
                engine::EventBus::Raise(GlobalRewardEvent{"Hunt Reward",
                                                          [self] {
                                                              if (HuntPanel* q = self.get()) q->SpawnRewardQuicRecon();
                                                          },
                                                          p->cacheRewardQuickRecon, std::string("QuickReconFree")});
            });
        },
        std::string("QuickReconFree"), *this);
}

void HuntPanel::ClaimReconEnergy() {
    CheckDailyReset();
    if (!countQuickReconEnergy || countQuickReconEnergy->value() <= 0) {
        toast("Not enough Quick Recon Available");
        return;
    }
    // Brings the energy up to date first, otherwise a player whose energy has refilled since the
    // last update could be refused.
    EnergyService::Recalculate(now());
    GlobalVariables* hub = GlobalVariables::Instance().get();
    if (!hub || hub->Energy() < EnergyQuickRecon) {
        toast("Not enough energy");
        return;
    }
    // The last check before anything is spent: from here on the attempt, the energy and the reward
    // go through together.
    if (!popupListening()) return;
    if (cacheRewardQuickRecon.empty()) SpawnRewardQuicRecon();
    engine::Ref<HuntPanel> self(this);
    PurchaseSave::Commit([&] {
        countQuickReconEnergy->value(countQuickReconEnergy->value() - 1);
        ChangeQuickRecon();
        hub->Energy(hub->Energy() - EnergyQuickRecon);
        engine::EventBus::Raise(GlobalRewardEvent{"Hunt Reward",
                                                  [self] {
                                                      if (HuntPanel* q = self.get()) q->SpawnRewardQuicRecon();
                                                  },
                                                  cacheRewardQuickRecon, std::string("QuickReconEnergy")});
    });
}

bool HuntPanel::CheckDailyReset() {
    const engine::DateTime at = now();
    // The calendar day decides, not the hours passed: a last reset at 23:50 is followed by a new
    // one at 00:10.
    if (LastTimeQuickRecon().dayOfYear() == at.dayOfYear()) return false;
    PurchaseSave::Commit([&] {
        // Set silently, because ChangeQuickRecon() listens to both counters and would save one new
        // value beside one old value. The keys are written directly below instead.
        if (countQuickReconFree) countQuickReconFree->setValueWithoutNotify(QuickReconFreePerDay);
        if (countQuickReconEnergy) countQuickReconEnergy->setValueWithoutNotify(QuickReconEnergyPerDay);
        PurchaseSave::Set(KeyCountFree, QuickReconFreePerDay);
        PurchaseSave::Set(KeyCountEnergy, QuickReconEnergyPerDay);
        LastTimeQuickRecon(at);
    });
    // Listeners hear of the change only after the commit, when both counters and the reset time
    // already hold their new values.
    if (countQuickReconFree) countQuickReconFree->RaiseChanged();
    if (countQuickReconEnergy) countQuickReconEnergy->RaiseChanged();
    UpdateView();
    return true;
}

void HuntPanel::UpdateView() {
    const auto attempts = [](const engine::Ref<engine::SharedVariable<int>>& count) {
        return engine::format("Available\nAttempts: {0}", count ? count->value() : 0);
    };
    if (engine::Text* t = countEnergyQuickReconText.get()) t->text(attempts(countQuickReconEnergy));
    if (engine::Text* t = countFreeQuickReconText.get()) t->text(attempts(countQuickReconFree));
}

void HuntPanel::ChangeQuickRecon() {
    // Either counter's change runs this, and both are written each time. A counter that is not set
    // is skipped, leaving its saved value as it is.
    if (countQuickReconFree) PurchaseSave::Set(KeyCountFree, countQuickReconFree->value());
    if (countQuickReconEnergy) PurchaseSave::Set(KeyCountEnergy, countQuickReconEnergy->value());
    UpdateView();
}

std::string HuntPanel::AFKText() const {
    engine::TimeSpan away = now() - lastTimeClaim;
    // From the cap on, the text stands still. A negative span, possible until a rebase after the
    // clock went back, is shown as zero.
    if (away >= HuntReward::Cap()) return "AFK Time: 24h 0m 0s";
    if (away < engine::TimeSpan::zero()) away = engine::TimeSpan::zero();
    return "AFK Time: " + TimeSpanExtensions::ToStringHMS(away);
}

// ---- Lifecycle ----

void HuntPanel::onCreate() {
    // A save without this flag reads 1, so the hunt starts at the first creation. The flag is
    // cleared in the same commit as the start times, so later creations keep them.
    if (PurchaseSave::Get(KeyFirstHunt, 1) != 0)
        PurchaseSave::Commit([&] {
            StartHunt();
            PurchaseSave::Set(KeyFirstHunt, 0);
        });
    if (countQuickReconFree)
        countQuickReconFree->setValueWithoutNotify(PurchaseSave::Get(KeyCountFree, QuickReconFreePerDay));
    else engine::Log::error("HuntPanel \"" + sceneObject().name() + "\": countQuickReconFree is not set");
    if (countQuickReconEnergy)
        countQuickReconEnergy->setValueWithoutNotify(PurchaseSave::Get(KeyCountEnergy, QuickReconEnergyPerDay));
    else engine::Log::error("HuntPanel \"" + sceneObject().name() + "\": countQuickReconEnergy is not set");
    // Has to follow the loading above: on a new day it replaces the loaded counts, and in the
    // other order they would overwrite the fresh ones.
    CheckDailyReset();
}

void HuntPanel::bind(engine::Ref<engine::Button>& button, void (HuntPanel::*call)(), bool on) {
    engine::Button* b = button.get();
    if (!b) return;
    // Adding is guarded against duplicates, so enabling twice cannot make one press claim twice.
    // Buttons the content leaves out are skipped above.
    if (on && !b->onClick.contains(this, call)) b->onClick.add(this, call);
    if (!on) b->onClick.remove(this, call);
}

void HuntPanel::onEnable() {
    instance = this;
    UpdateView();
    if (countQuickReconFree) countQuickReconFree->changed.add(this, &HuntPanel::ChangeQuickRecon);
    if (countQuickReconEnergy) countQuickReconEnergy->changed.add(this, &HuntPanel::ChangeQuickRecon);
    bind(claimButton, &HuntPanel::Claim, true);
    bind(quickReconButton, &HuntPanel::QuickRecon, true);
    bind(reconFreeButton, &HuntPanel::ClaimReconFree, true);
    bind(reconEnergyButton, &HuntPanel::ClaimReconEnergy, true);
    bind(closeButton, &HuntPanel::Close, true);
    bind(closeQuickReconButton, &HuntPanel::CloseQuickRecon, true);
}

void HuntPanel::onDisable() {
    // Cleared only if it still points here, so a panel enabled in the meantime stays reachable for
    // the hunt button.
    if (instance.get() == this) instance = nullptr;
    if (countQuickReconFree) countQuickReconFree->changed.remove(this, &HuntPanel::ChangeQuickRecon);
    if (countQuickReconEnergy) countQuickReconEnergy->changed.remove(this, &HuntPanel::ChangeQuickRecon);
    bind(claimButton, &HuntPanel::Claim, false);
    bind(quickReconButton, &HuntPanel::QuickRecon, false);
    bind(reconFreeButton, &HuntPanel::ClaimReconFree, false);
    bind(reconEnergyButton, &HuntPanel::ClaimReconEnergy, false);
    bind(closeButton, &HuntPanel::Close, false);
    bind(closeQuickReconButton, &HuntPanel::CloseQuickRecon, false);
}

void HuntPanel::CloseQuickRecon() {
    if (UIElement* panel = panelQuickRecon.get()) panel->close();
}

void HuntPanel::onUpdate() {
    // Handles a clock set back while the panel is open. While it is closed nothing is done here,
    // as Show() rebases anyway.
    if (now() < lastTimeClaim && container && container->sceneObject().activeInHierarchy()) rebase();
    if (engine::Text* t = textAFKTime.get()) t->text(AFKText());
    engine::Animator* hero = characterAnimator.get();
    // updateScene() uses characterAnimator without a test of its own, so this check is its
    // precondition. It also pauses the fight while the hero is hidden.
    if (hero && hero->sceneObject().activeInHierarchy()) updateScene(engine::Time::deltaTime());
}

// ---- The scene ----

int HuntPanel::renderLayer() {
    int layer = engine::Layers::nameToLayer(RenderLayerName);
    if (layer >= 0) return layer;
    // The project's layer table names the scene's layer on first use: the highest free one.
    for (int i = engine::Layers::Count - 1; i > 10; --i)
        if (engine::Layers::layerToName(i).empty()) {
            // Once named, the layer is found by the lookup at the top, so later calls return the
            // same one.
            engine::Layers::setName(i, RenderLayerName);
            return i;
        }
    // With no free layer above 10, the models go on layer 0.
    return 0;
}

// The animator may sit deep inside a model, so this climbs to the ancestor directly under the
// enemy holder, which is the object to move or destroy. Without a holder it climbs to the topmost
// parent.
engine::SceneObject* HuntPanel::modelOf(engine::Animator& enemy) const {
    const engine::SceneObject* holder = attachmentEnemy.get();
    engine::Transform* t = &enemy.transform();
    while (t->parent() && (!holder || t->parent() != &holder->transform())) t = t->parent();
    return &t->sceneObject();
}

void HuntPanel::updateScene(float dt) {
    delayAttack -= dt;
    if (delayAttack <= 0) {
        // Restarted even when no enemy is in reach, so the list is searched once a second and not
        // each frame.
        delayAttack = 1;
        for (const engine::Ref<engine::Animator>& ref : enemies) {
            engine::Animator* enemy = ref.get();
            // Enemies are listed in spawn order, so the one chosen is the oldest whose local z is
            // beyond 2.5. The break below limits it to one attack per turn.
            if (!enemy || modelOf(*enemy)->transform().localPosition().z <= AttackZ) continue;
            characterAnimator->play(engine::format("Throw0{0}_L", engine::Random::range(1, 4)));
            const engine::Vector3 from =
                spawnProjectile ? spawnProjectile->transform().position() : characterAnimator->transform().position();
            // Attack() waits before it takes the enemy off the list, so the list is not changed
            // during this loop.
            startRoutine(Attack(from, ref));
            break;
        }
    }
    delaySpawnEnemy -= dt;
    if (delaySpawnEnemy <= 0) {
        delaySpawnEnemy = 2;
        spawnEnemy();
    }
    // Destroyed enemies must go first, as the loop below uses each reference without testing it.
    std::erase_if(enemies, [](const engine::Ref<engine::Animator>& r) { return !r; });
    for (const engine::Ref<engine::Animator>& ref : enemies) {
        engine::Transform& t = modelOf(*ref.get())->transform();
        // A step in world space, scaled by the frame time: at 0.5 units a second, enemies spawned
        // 2 seconds apart walk about 1 unit apart.
        t.position(t.position() + engine::Vector3::left() * (WalkSpeed * dt));
    }
}

void HuntPanel::spawnEnemy() {
    const HuntConfig* settings = config.get();
    engine::SceneObject* holder = attachmentEnemy.get();
    if (!settings || !holder || settings->poolEnemy.empty()) return;
    // Chapters past the last list use the last: with 3 lists, chapter 5 gives index 4, clamped to
    // 2. The test for an empty pool above is needed, since the upper limit would otherwise be -1.
    const int index = std::clamp(bestChapter() - 1, 0, static_cast<int>(settings->poolEnemy.size()) - 1);
    const HuntEnemyConfig* picked =
        RPG::Script::Inventory::RPGUltis::RandomWithWeight(settings->poolEnemy[static_cast<size_t>(index)].enemies);
    const engine::ObjectTemplate* model = picked && picked->item ? picked->item->Model() : nullptr;
    if (!model) return;
    engine::SceneObject& copy = model->instantiate(&holder->transform());
    engine::Animator* animator = copy.getComponentInChildren<engine::Animator>(true);
    // The enemies list holds animators, so a model without one could neither walk nor be attacked
    // and would stay in the scene for good.
    if (!animator) {
        engine::Object::destroy(&copy);
        return;
    }
    animator->setBool("Walking", true);
    onLayer(copy, renderLayer());
    // A random lift of up to half a unit, so the enemies do not all walk along one line.
    copy.transform().localPosition(copy.transform().localPosition() +
                                   engine::Vector3::up() * engine::Random::range(0.0f, 0.5f));
    enemies.emplace_back(animator);
}

// Both parameters are taken by value, because the routine goes on after the caller's locals are
// gone.
engine::Routine HuntPanel::Attack(engine::Vector3 pos, engine::Ref<engine::Animator> enemy) {
    co_await engine::WaitForSeconds{0.3f};
    // Off the list, the enemy is also no longer a target for the next attack, and the aim point
    // taken below stays right because it stands still.
    std::erase(enemies, enemy);  // it stops walking
    engine::Animator* target = enemy.get();
    engine::SceneObject* hero = attachmentHero.get();
    const HuntConfig* settings = config.get();
    // Looked up only after the wait, during which the enemy or the panel's objects may have been
    // destroyed.
    if (!target || !hero || !settings) co_return;
    engine::SceneObject* model = modelOf(*target);
    const engine::Vector3 aim = model->transform().position() + engine::Vector3::up() * 0.5f;
    engine::Ref<engine::SceneObject> shot;
    // Shared with the tween's callback, which can then still write to it if this routine has ended
    // before the tween.
    auto arrived = std::make_shared<bool>(false);
    if (const engine::ObjectTemplate* projectile = pickUniform(settings->projectiles)) {
        engine::SceneObject& copy = projectile->instantiate(&hero->transform());
        onLayer(copy, renderLayer());
        copy.transform().position(pos);
        shot = &copy;
        engine::Tweens::move(copy.transform(), aim, 0.3f).ease(engine::Ease::Linear).onComplete([arrived] {
            *arrived = true;
        });
        // The second condition ends the wait when the projectile is destroyed in flight, for
        // example by Show() clearing the hero holder; its tween might then never report arrival.
        engine::WaitUntil landed{[arrived, shot] { return *arrived || !shot; }};
        co_await landed;
    }
    engine::Ref<engine::SceneObject> hit;
    // The effect goes beside the hero holder, not under it, so swapping the hero model does not
    // remove it.
    const engine::Transform* scene = hero->transform().parent();
    if (const engine::ObjectTemplate* effect = pickUniform(settings->prefabHit)) {
        engine::SceneObject& copy = effect->instantiate(const_cast<engine::Transform*>(scene));
        onLayer(copy, renderLayer());
        // If the projectile is gone, the effect appears at the point it was aimed at.
        copy.transform().position(shot ? shot->transform().position() : aim);
        hit = &copy;
    }
    if (shot) engine::Object::destroy(shot.get());
    // Read from the reference again, because the earlier pointer may have become invalid while the
    // projectile flew.
    if (engine::Animator* dying = enemy.get()) dying->setBool("Death", true);
    co_await engine::WaitForSeconds{1.0f};
    // Tested once more after the second given to the death animation. The whole model is removed,
    // not just the object holding the animator.
    if (enemy) engine::Object::destroy(modelOf(*enemy.get()));
    if (hit) engine::Object::destroy(hit.get());  // the effect has played by then
}

// Only the references set up in the content are listed. Running state such as the enemies, the
// timers and the cached quick recon reward is left out and is built up while the panel runs.
void HuntPanel::describe(engine::FieldList<HuntPanel>& f) {
    f.field("config", &HuntPanel::config);
    f.field("container", &HuntPanel::container);
    f.field("selectCharacter", &HuntPanel::selectCharacter);
    f.field("textAFKTime", &HuntPanel::textAFKTime);
    f.field("textCoin", &HuntPanel::textCoin);
    f.field("textExp", &HuntPanel::textExp);
    f.field("countFreeQuickReconText", &HuntPanel::countFreeQuickReconText);
    f.field("countEnergyQuickReconText", &HuntPanel::countEnergyQuickReconText);
    f.field("attachmentHero", &HuntPanel::attachmentHero);
    f.field("attachmentEnemy", &HuntPanel::attachmentEnemy);
    f.field("spawnProjectile", &HuntPanel::spawnProjectile);
    f.field("rewardDisplayPanel", &HuntPanel::rewardDisplayPanel);
    f.field("countQuickReconFree", &HuntPanel::countQuickReconFree);
    f.field("countQuickReconEnergy", &HuntPanel::countQuickReconEnergy);
    f.field("panelQuickRecon", &HuntPanel::panelQuickRecon);
    f.field("rewardQuickRecon", &HuntPanel::rewardQuickRecon);
    f.field("claimButton", &HuntPanel::claimButton);
    f.field("quickReconButton", &HuntPanel::quickReconButton);
    f.field("reconFreeButton", &HuntPanel::reconFreeButton);
    f.field("reconEnergyButton", &HuntPanel::reconEnergyButton);
    f.field("closeButton", &HuntPanel::closeButton);
    f.field("closeQuickReconButton", &HuntPanel::closeQuickReconButton);
}

ENGINE_KIND(HuntPanel);

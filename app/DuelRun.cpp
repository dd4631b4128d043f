/*
 * Drives one boss duel through the home's own buttons and checks the score it leaves. Construction
 * does the whole start: it settles the save record, builds the home and presses the duel and fight
 * buttons, so a refused duel is finished before the first step. After that step() advances the
 * world frame by frame, lets the scripted player act, and watches for the battle, its result and
 * the return home. The numbers gather in report_, and the run ends when its outcome leaves
 * Running.
 */
#include "app/DuelRun.h"

#include <algorithm>
#include <cmath>

#include "app/RunSupport.h"
#include "app/ScriptedPlayer.h"
#include "battle/BossInfoSave.h"
#include "battle/BossInfoSaveVariable.h"
#include "battle/FailedEvent.h"
#include "battle/GameBattleManager.h"
#include "battle/GameScene.h"
#include "battle/GlobalBattleVariable.h"
#include "battle/PopupFail.h"
#include "battle/PopupVictory.h"
#include "battle/WeaponConfig.h"
#include "combat/fighter/Character.h"
#include "data/CharacterInstanceSave.h"
#include "data/GameData.h"
#include "data/GameDataVariable.h"
#include "data/GlobalVariables.h"
#include "data/TrovekUtility.h"
#include "data/inventory/Inventory.h"
#include "data/inventory/SlotInventory.h"
#include "data/stats/StatHolder.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/EventBus.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/data/DataError.h"
#include "engine/data/DeepCopy.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/state/SharedVariable.h"
#include "engine/storage/SaveStore.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "home/ButtonBossDungeon.h"
#include "home/HomeScene.h"
#include "home/PanelBossDungeon.h"
#include "home/ShowToastEvent.h"
#include "home/TransitionLoading.h"

namespace Trovek::App {

// Listens on the event bus as long as the run lives and turns a fallen hero or a toast into a
// printed line. Both handlers go through run, which must be set before such an event is raised.
struct DuelRun::State : engine::IBusListener<FailedEvent>, engine::IBusListener<ShowToastEvent> {
    DuelRun* run = nullptr;
    GlobalVariables* hub = nullptr;
    engine::Ref<engine::SceneObject> homeRoot;
    engine::Ref<ButtonBossDungeon> button;
    engine::Ref<PanelBossDungeon> panel;
    engine::Ref<ScriptedPlayer> player;
    ResultWatch result;
    bool battleSeen = false;
    // -1 until home is back after a result, then the steps counted since, including the one that
    // saw it.
    int homeFrames = -1;
    double startTime = 0;

    State() {
        engine::EventBus::Subscribe<FailedEvent>(this);
        engine::EventBus::Subscribe<ShowToastEvent>(this);
    }
    ~State() override {
        engine::EventBus::Unsubscribe<FailedEvent>(this);
        engine::EventBus::Unsubscribe<ShowToastEvent>(this);
    }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    void OnBusEvent(const FailedEvent&) override { run->say("the hero fell"); }
    void OnBusEvent(const ShowToastEvent& e) override { run->say("toast: " + e.toastString); }
};

// The order matters: run and startTime are set before the home is built, because a toast raised
// meanwhile prints through say(), which needs both. Seeding comes earlier still, so random draws
// during that building follow from the seed too.
DuelRun::DuelRun(DuelSettings settings) : settings_(std::move(settings)), state_(std::make_unique<State>()) {
    state_->run = this;
    engine::Random::seed(settings_.seed);
    state_->hub = &RequireHub();
    state_->startTime = engine::Time::time();
    prepareHome();
    play();
}

DuelRun::~DuelRun() = default;

void DuelRun::say(const std::string& line) const {
    if (!settings_.print) return;
    settings_.print(Stamped(state_->startTime, line));
}

void DuelRun::prepareHome() {
    GlobalVariables& hub = *state_->hub;
    auto* saved = hub.gameDataVariable.get();
    if (!saved) throw engine::DataError(settings_.record, {}, "the hub has no save record");
    // The week and the tickets carry over between runs: the saved record when there is one
    // (as the game manager loads it), else the content's starting record.
    const bool resumed = settings_.recordLoaded || engine::SaveStore::current().has("MainGame");
    // Three cases follow. A record already loaded is left as it is; a stored MainGame is loaded,
    // with the starting record as fallback; otherwise the starting record is copied in, unless the
    // hub already holds that very object. The deep copies keep the duel's changes out of the
    // starting content.
    auto* start = engine::AssetDatabase::current().find<GameDataVariable>(settings_.record);
    if (!settings_.recordLoaded) {
        if (resumed)
            saved->value(engine::SaveStore::current().load("MainGame", engine::deepCopy((start ? start : saved)->value())));
        else if (start && start != saved) saved->value(engine::deepCopy(start->value()));
    }
    GameData& save = saved->value();
    CharacterInstanceSave& hero = SelectedHeroRecord(save, settings_.record);
    if (!resumed) HandOverEquippedWeapons(save, hero);
    else if (!save.mainGameInventory) save.mainGameInventory = std::make_shared<Inventory>();

    const auto* duel = engine::AssetDatabase::current().find<engine::ObjectTemplate>("BossDuel");
    if (!duel) throw engine::DataError("BossDuel", {}, "the content has no template of the duel screens");
    engine::SceneObject& root = engine::SceneObject::create(Ixel::Orvo::TransitionLoading::HomeObjectName);
    // Kept inactive while the screens are added and TransitionLoading is given the root, so that
    // the home starts as a whole when it is activated below.
    root.setActive(false);
    CreateHomeScene(root, hub, save);
    engine::SceneObject& screens = duel->instantiate(&root.transform(), true);
    Ixel::Orvo::TransitionLoading::Instance()->homeObject = &root;
    engine::SaveStore::current().save(Ixel::Orvo::TransitionLoading::FirstGameKey, false);
    // The home root shows as after launch: the panel is created and refreshes (a new day
    // gives its tickets).
    root.setActive(true);
    state_->homeRoot = &root;
    state_->button = screens.getComponentInChildren<ButtonBossDungeon>(true);
    state_->panel = screens.getComponentInChildren<PanelBossDungeon>(true);
    if (!state_->button || !state_->panel)
        throw engine::DataError("BossDuel", {}, "the duel screens lack the home button or the panel");

    ScriptedPlayer& player = engine::SceneObject::create("ScriptedPlayer").addComponent<ScriptedPlayer>();
    player.say = [this](const std::string& line) { say(line); };
    state_->player = &player;
}

// Presses the two buttons in a player's order and judges each press by what the panel and the
// loading screen show afterwards. A missing or inactive button, a closed panel or no loading ends
// the run as Refused.
void DuelRun::play() {
    PanelBossDungeon& panel = *state_->panel;
    engine::Button* open = state_->button->button.get();
    if (!open || !open->isActiveAndEnabled()) {
        say("the home has no duel button to press");
        report_.outcome = DuelOutcome::Refused;
        return;
    }
    open->press();
    const bool shown = panel.container && panel.container->IsActive();
    // Read after the panel opened, because its refresh may hand out the day's tickets, and before
    // the fight button spends one. finish() and Surrendered() measure the week's score against
    // scoreBefore.
    report_.ticketsBefore = panel.TicketCount();
    report_.scoreBefore = panel.damageBoss();
    say(engine::format("duel panel {0}: boss {1}, {2} tickets, {3} videos, week score {4}, rank {5}",
                       shown ? "opened" : "did not open", panel.bossSelect(), report_.ticketsBefore,
                       panel.countADSRemain(), panel.damageBoss(), panel.selfRank ? panel.selfRank->value() + 1 : 0));
    engine::Button* fight = panel.btnTicket.get();
    if (!shown || !fight || !fight->isActiveAndEnabled()) {
        say("no fight button on the panel");
        report_.outcome = DuelOutcome::Refused;
        return;
    }
    fight->press();
    report_.ticketsAfter = panel.TicketCount();
    if (!Ixel::Orvo::TransitionLoading::Instance()->IsLoading()) {
        say("the home refused to start the duel");
        report_.outcome = DuelOutcome::Refused;
        return;
    }
    say(engine::format("ticket spent: {0} left", report_.ticketsAfter));
    // One ticket is the price: 3 before and 2 after passes, while 3 and 1 breaks the rule with "a
    // duel took 2 tickets".
    if (report_.ticketsAfter != report_.ticketsBefore - 1)
        fail(engine::format("a duel took {0} tickets", report_.ticketsBefore - report_.ticketsAfter));
}

// Keeps the first broken rule, as later calls return at once. It also replaces an outcome already
// set, such as Stopped when Surrendered() finds a moved score.
void DuelRun::fail(const std::string& rule) {
    if (!report_.broken.empty()) return;
    report_.broken = rule;
    report_.outcome = DuelOutcome::Broken;
    say("rule broken: " + rule);
}

// Takes the score from the panel and, separately, from the store, so that the callers can compare
// the two. The panel's figures count as the duel's result once home is back.
void DuelRun::readBack() {
    PanelBossDungeon& panel = *state_->panel;
    const BossInfoSave stored = BossInfoSave::Load(panel.VariantBoss);
    report_.score = panel.damageBoss();
    report_.rank = panel.selfRank ? panel.selfRank->value() : 0;
    report_.savedScore = stored.damageBoss;
    report_.countTrigger = BossInfoSave::CountTrigger();
    report_.ticketsAfter = panel.TicketCount();
    say(engine::format("back home, duel panel {0}: week score {1}, rank {2} of {3} bots",
                       panel.container && panel.container->IsActive() ? "reopened" : "closed", report_.score,
                       report_.rank + 1, stored.botScores.size()));
    say(engine::format("saved {0}: damageBoss {1}, {2} bots, countADSRemain {3}; CountTrigger {4}; tickets {5}",
                       BossInfoSave::SaveKey(panel.VariantBoss), stored.damageBoss, stored.botScores.size(),
                       stored.countADSRemain, report_.countTrigger, report_.ticketsAfter));
}

// Ends the run on either path, as Ended or Broken. The store is compared with the panel first; the
// sum is checked once those two agree.
void DuelRun::finish() {
    readBack();
    if (report_.savedScore != report_.score) {
        fail(engine::format("the panel shows {0} but the store holds {1}", report_.score, report_.savedScore));
        return;
    }
    // 500 before and 120 damage must give 620. The sum is taken in long long and capped at the
    // largest int, so 2147483000 plus 1000 expects 2147483647 instead of overflowing.
    const long long expected = std::min<long long>(report_.scoreBefore + report_.damage, 2147483647LL);
    if (report_.score != expected)
        fail(engine::format("the week's score {0} is not {1} before and the duel's damage {2}", report_.score,
                            report_.scoreBefore, report_.damage));
    else report_.outcome = DuelOutcome::Ended;
}

// Does nothing when no battle began or a result was already seen, since neither is a duel given
// up.
void DuelRun::Surrendered() {
    if (!state_->battleSeen || state_->result.seen) return;
    readBack();
    if (report_.savedScore != report_.scoreBefore || report_.score != report_.scoreBefore)
        fail(engine::format("a duel given up moved the week's score from {0} to {1} (stored {2})",
                            report_.scoreBefore, report_.score, report_.savedScore));
}

// One frame: the world moves first, then the run reads what changed, lets the player act, and last
// tests for home and the limits. Calling it after the end does nothing.
void DuelRun::step() {
    if (finished()) return;
    StepWorld(settings_.delta);
    engine::World& world = engine::World::current();
    ++report_.frames;

    GameBattleManager* battle = GameBattleManager::Instance().get();
    if (battle && !state_->battleSeen) {
        state_->battleSeen = true;
        say("duel started against " + TrovekUtility::BossSelect());
    }
    // Refreshed on each frame with a battle, so a duel stopped midway still has its damage. The
    // fraction is cut off: 1234.9 counts as 1234.
    if (battle) report_.damage = static_cast<long long>(std::trunc(GameBattleManager::DamageBoss));
    // A line every five minutes of game time on how the duel stands.
    if (battle && report_.frames % 18000 == 0) {
        Character* hero = GlobalBattleVariable::MainPlayer.get();
        Character* boss = battle->enemies.Count() > 0 ? battle->enemies[0].get() : nullptr;
        say(engine::format("duel: {0} enemies, boss {1} health {2:0}{3}, hero health {4:0}, {5} damage dealt",
                           battle->enemies.Count(), boss ? boss->sceneObject().name() : std::string("-"),
                           boss && boss->StatHolder() ? boss->StatHolder()->GetAttributeCurrentValue("Health") : 0.0,
                           boss && !boss->IsTargetAble ? " (untargetable)" : "",
                           hero && hero->StatHolder() ? hero->StatHolder()->GetAttributeCurrentValue("Health") : 0.0,
                           static_cast<long long>(GameBattleManager::DamageBoss)));
    }
    if (state_->result.justShown(world, battle != nullptr)) {
        report_.won = state_->result.won();
        report_.damage = static_cast<long long>(std::trunc(GameBattleManager::DamageBoss));
        say(engine::format("duel over ({0}): {1} damage to the boss", report_.won ? "the boss fell" : "the hero fell",
                           report_.damage));
    }
    if (ScriptedPlayer* player = state_->player.get()) player->Act(battle);

    // An active home alone proves nothing, as the run also starts there; the battle and its result
    // must both have been seen.
    const bool home = state_->result.seen && state_->battleSeen && BackHome(world, battle != nullptr, state_->homeRoot.get());
    // Starts a count that runs 1, 2, 3 over this step and the next two; finish() is called at 3.
    if (home && state_->homeFrames < 0) state_->homeFrames = 0;
    // The home's start sequence reopens the panel at the end of the frame the root came back.
    if (state_->homeFrames >= 0 && ++state_->homeFrames > 2) finish();
    report_.gameTime = engine::Time::time() - state_->startTime;
    // A result reached in this very step wins over the limits. With the defaults the frame limit
    // is 3600 s at 60 frames a second times 4, about 864000 frames. A negative maxFrames means no
    // such limit.
    if (finished()) return;
    // Frames count too: a battle paused for good would never reach the game-time limit.
    if (report_.gameTime >= settings_.timeLimit || report_.frames > settings_.timeLimit / settings_.delta * 4)
        report_.outcome = DuelOutcome::TimeUp;
    else if (settings_.maxFrames >= 0 && report_.frames >= settings_.maxFrames) report_.outcome = DuelOutcome::Stopped;
}

DuelOutcome DuelRun::run() {
    while (!finished()) step();
    return report_.outcome;
}

int DuelRun::ExitStatus(DuelOutcome outcome) {
    switch (outcome) {
        case DuelOutcome::Ended:
        case DuelOutcome::Stopped:
        case DuelOutcome::Running: return 0;
        case DuelOutcome::Refused: return 1;
        case DuelOutcome::TimeUp: return 2;
        case DuelOutcome::Broken: return 3;
    }
    return 0;
}

std::string DuelRun::FinalLine() const {
    const DuelReport& r = report_;
    // Running has no text of its own and reads as "stopped", like Stopped.
    const char* what = r.outcome == DuelOutcome::Ended     ? "duel ended"
                       : r.outcome == DuelOutcome::Refused ? "no duel"
                       : r.outcome == DuelOutcome::TimeUp  ? "no result"
                       : r.outcome == DuelOutcome::Broken  ? "rule broken"
                                                           : "stopped";
    return engine::format(
        "{0}: damage {1}, score {2}, rank {3}, saved score {4}, tickets {5} -> {6}, {7:0.00}s after {8} frames", what,
        r.damage, r.score, r.rank + 1, r.savedScore, r.ticketsBefore, r.ticketsAfter, r.gameTime, r.frames);
}

}  // namespace Trovek::App

/*
 * Plays the parts of a day that claim rewards, buy from the daily shop and fight duels and mine
 * levels. The claiming steps open a screen through DayRun, press its buttons with a shared tap and
 * judge success by comparing wallet totals before and after, not by the press. The battle steps
 * run a battle to its outcome, give it up if it was stopped, clear what it left at home and then
 * report the change. DayRun carries what the steps share: the frames that move the world, the
 * reward popup and the count of actions.
 */
#include "app/DaySteps.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "app/DayRun.h"
#include "app/DuelRun.h"
#include "app/MineRun.h"
#include "data/GlobalVariables.h"
#include "data/ItemJournal.h"
#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "home/BossDuelWeek.h"
#include "home/BoxDailyReward.h"
#include "home/BoxDailyRewardLong.h"
#include "home/ButtonBuy.h"
#include "home/DailyRewardButton.h"
#include "home/DailyShop.h"
#include "home/EndlessPackUI.h"
#include "home/EndlessTreasure.h"
#include "home/HuntButton.h"
#include "home/HuntPanel.h"
#include "home/ItemDailyReward.h"
#include "home/ItemShop.h"
#include "home/PanelBossDungeon.h"
#include "home/DungeonMinePopup.h"
#include "home/GlobalRewardPanel.h"
#include "home/TransitionLoading.h"
#include "battle/GameBattleManager.h"
#include "battle/GameScene.h"
#include "battle/PausePopup.h"

namespace Trovek::App {

namespace {

// Tickets come two a day; a few more tries find the day's last refused.
constexpr int MaxBattles = 4;

// A tap lands only on a button that shows and takes taps.
bool tap(engine::Button* button) {
    // Null is accepted, so callers can pass a screen's button without testing it first. True means
    // the press was made, not that it had an effect.
    if (!button || !button->isActiveAndEnabled() || !button->sceneObject().activeInHierarchy() ||
        !button->interactable())
        return false;
    button->press();
    return true;
}

ItemJournal::Totals wallet(DayRun& day) { return ItemJournal::TotalsOf(day.hub().MainGameInventory()); }

// "+50 Coin, +1 Key2" for what went up, "-30 Gem" for what went down; "nothing" for neither.
std::string change(const ItemJournal::Totals& before, const ItemJournal::Totals& after) {
    std::string text;
    auto add = [&](const std::string& item, long long amount) {
        if (amount == 0) return;
        // A name without a slash is kept whole, because npos + 1 wraps to 0; "Currency/Coin"
        // becomes "Coin". Negative amounts bring their own minus sign.
        text += (text.empty() ? "" : ", ") + std::string(amount > 0 ? "+" : "") + std::to_string(amount) + " " +
                item.substr(item.find('/') + 1);
    };
    for (const auto& [item, quantity] : after) {
        const auto was = before.find(item);
        add(item, quantity - (was == before.end() ? 0 : was->second));
    }
    // Items used up may be gone from `after`, so the first loop misses them. Coin 100 and Gem 30
    // before, with Coin 150 alone after, gives +50 Coin from the first loop and -30 Gem from this
    // one.
    for (const auto& [item, quantity] : before)
        if (!after.count(item)) add(item, -quantity);
    return text.empty() ? std::string("nothing") : text;
}

// Taps `button`, claims the popup it raised and reports what the wallet gained; false when
// nothing changed.
bool claimWith(DayRun& day, engine::Button* button, const std::string& what) {
    const auto before = wallet(day);
    if (!tap(button)) return false;
    // The popup needs time to come up: claimPopup returns at once when no claim is waiting.
    day.frames(2);
    day.claimPopup();
    const auto after = wallet(day);
    // A press without a gain is not an action, so it does not count towards killAfter, and callers
    // can go on to the next cell.
    if (after == before) return false;
    day.action(what + ": " + change(before, after));
    return true;
}

// The home's buttons that live on the home root are made here as the home root has them.
template <typename T>
T& homeButton(const char* name) {
    // Looked up by name first, so an object already at home is reused and gets the component just
    // when it lacks it.
    engine::SceneObject* object = engine::SceneObject::find(name);
    if (!object) object = &engine::SceneObject::create(name);
    T* button = object->getComponent<T>();
    return button ? *button : object->addComponent<T>();
}

// What a run of the chapter code leaves at home (its home root and its player) goes; the next
// run makes its own.
void leaveRun(DayRun& day) {
    for (const char* name : {"HomeObject", "ScriptedPlayer"})
        if (engine::SceneObject* object = engine::SceneObject::find(name)) engine::Object::destroy(object);
    day.frames(1);
    // Rewards a battle left on the popup enter the wallet here, so callers compare totals after
    // this call.
    day.claimPopup();
}

// A battle stopped at its frame cap (or its time limit) is given up from the pause menu, as a player leaves one:
// home at once, nothing won.
void surrender(DayRun& day) {
    engine::World& world = engine::World::current();
    if (PausePopup* pause = world.findObjectOfType<PausePopup>(true)) {
        tap(pause->pauseButton.get());
        // The home button belongs to the pause menu, and tap refuses a button that does not show
        // yet; the frame lets the menu open.
        day.frames(1);
        tap(pause->homeButton.get());
    }
    // Home is reached when the battle manager and its scene are gone and the transition has
    // finished. The wait lasts at most 20 seconds, 1200 frames, and the day goes on either way.
    day.waitFor(
        [&] {
            return !GameBattleManager::Instance().get() && world.findScene(GameScene::SceneName) == nullptr &&
                   !Ixel::Orvo::TransitionLoading::Busy();
        },
        20);
}

}  // namespace

void ClaimDailyRewards(DayRun& day) {
    if (!day.screen("DailyReward")) return;
    engine::World& world = engine::World::current();
    BoxDailyReward* box = world.findObjectOfType<BoxDailyReward>(true);
    if (!box) return;
    homeButton<DailyRewardButton>("DailyButton").Open();
    day.frames(2);
    // A lock shows as a popup that did not open, so nothing has to be closed before returning.
    if (!box->container || !box->container->IsActive()) {
        day.note("the daily reward is locked");
        return;
    }
    // The long track's cells derive from ItemDailyReward and would match this search too; they are
    // skipped here and claimed from their own track below. The label is built before the tap, so
    // it holds the day shown before the claim. The first cell that pays ends the search.
    for (ItemDailyReward* cell : box->sceneObject().getComponentsInChildren<ItemDailyReward>(true))
        if (!dynamic_cast<ItemDailyRewardLong*>(cell) &&
            claimWith(day, cell->claimButton.get(), engine::format("claimed the daily reward of day {0}",
                                                                   box->currentDailyReward->value())))
            break;
    // The track opens from the popup; its day steps as it opens.
    if (tap(box->longButton.get())) {
        day.frames(2);
        for (BoxDailyRewardLong* track : world.findObjectsOfType<BoxDailyRewardLong>(true)) {
            for (ItemDailyReward* cell : track->sceneObject().getComponentsInChildren<ItemDailyRewardLong>(true))
                if (claimWith(day, cell->claimButton.get(),
                              engine::format("claimed the daily track's day {0}", track->currentDailyReward
                                                                                      ? track->currentDailyReward->value()
                                                                                      : 0)))
                    break;
            // The track is closed before the popup that opened it, whether or not a cell paid.
            tap(track->closeButton.get());
        }
    }
    tap(box->closeButton.get());
    day.frames(2);
}

void ClaimHunt(DayRun& day) {
    if (!day.screen("HuntPanel")) return;
    HuntPanel* panel = HuntPanel::instance.get();
    if (!panel) return;
    HuntButton& button = homeButton<HuntButton>("HuntButton");
    if (!button.Open()) {
        day.note("the hunt is locked");
        return;
    }
    day.frames(2);
    if (!claimWith(day, panel->claimButton.get(), "claimed the hunt's idle reward")) day.note("the hunt has nothing to claim");
    // A free recon plays a video first; its reward then waits on the popup.
    if (tap(panel->quickReconButton.get())) {
        day.frames(2);
        // claimWith waits two frames, too short for a video, so its steps are spelled out here
        // with a wait of up to 60 seconds. A button that refuses the tap, or a try that brings
        // nothing, ends the loop before the daily count is reached.
        for (int i = 0; i < HuntPanel::QuickReconFreePerDay; ++i) {
            const auto before = wallet(day);
            if (!tap(panel->reconFreeButton.get())) break;
            GlobalRewardPanel* popup = engine::World::current().findObjectOfType<GlobalRewardPanel>(true);
            day.waitFor([&] { return popup && !popup->onSuccessClaim.empty(); }, 60);
            day.claimPopup();
            const auto after = wallet(day);
            if (after == before) break;
            day.action("claimed a free quick recon: " + change(before, after));
        }
        tap(panel->closeQuickReconButton.get());
    }
    tap(panel->closeButton.get());
    day.frames(2);
}

void ClaimEndless(DayRun& day) {
    if (!day.screen("EndlessTreasure")) return;
    EndlessTreasure* screen = engine::World::current().findObjectOfType<EndlessTreasure>(true);
    if (!screen || !tap(screen->openButton.get())) return;
    day.frames(2);
    bool claimed = false;
    // One pack a day is taken: the search stops at the first unlocked pack whose claim changes the
    // wallet.
    for (EndlessPackUI* pack : screen->sceneObject().getComponentsInChildren<EndlessPackUI>(true))
        if (!pack->Locked() && claimWith(day, pack->btnClaim.get(), "claimed the endless chain's next free pack")) {
            claimed = true;
            break;
        }
    if (!claimed) day.note("the endless chain has no free pack to claim");
    tap(screen->closeButton.get());
    day.frames(2);
}

void BuyDailyShop(DayRun& day) {
    engine::SceneObject* screen = day.screen("DailyShop");
    DailyShop* shop = screen ? screen->getComponentInChildren<DailyShop>(true) : nullptr;
    if (!shop) return;
    // The shop's opening button is known by its object's name alone; the first "Icon" that takes a
    // tap is used.
    for (engine::Button* icon : screen->getComponentsInChildren<engine::Button>(true))
        if (icon->sceneObject().name() == "Icon" && tap(icon)) break;
    day.frames(2);
    bool bought = false;
    for (size_t i = 0; i < shop->items.size(); ++i) {
        ItemShop* cell = shop->items[i].get();
        // Cells and saved entries are matched by index. The saved list may be shorter, and a cell
        // beyond its end counts as unsold: with 6 cells and 4 entries, indexes 4 and 5 are still
        // tried.
        if (!cell || (i < shop->shopInfoSave.size() && shop->shopInfoSave[i].sold)) continue;
        ButtonBuy* buy = cell->sceneObject().getComponentInChildren<ButtonBuy>(true);
        // The price shows on the button; a wallet short of it leaves the entry.
        if (!buy || !buy->IsReady()) continue;
        engine::Button* press = buy->sceneObject().getComponent<engine::Button>();
        // Readiness is asked again for each cell, so what earlier entries cost is already counted.
        // The line numbers entries from 1.
        if (claimWith(day, press, "bought the daily shop's entry " + std::to_string(i + 1))) bought = true;
    }
    if (!bought) day.note("the daily shop has nothing left the wallet can pay");
}

void PlayDuels(DayRun& day) {
    for (int n = 0; n < MaxBattles; ++n) {
        day.waitFor([] { return !Ixel::Orvo::TransitionLoading::Busy(); }, 10);
        const auto before = wallet(day);
        DuelSettings settings;
        // Seed 1 on day 2 gives 7919 + 62 + 17 = 7998 for the first duel. Duels add 17 to 20 and
        // mine levels 23 to 26, all below the 31 between days, so these battles do not share a
        // seed within a run.
        settings.seed = day.settings().seed * 7919u + static_cast<uint32_t>(day.settings().day * 31 + 17 + n);
        settings.maxFrames = day.settings().duelFrames;
        settings.recordLoaded = true;
        // The battle's own lines, for a look at a day that went wrong.
        if (std::getenv("TROVEK_DAY_TRACE")) settings.print = [&day](const std::string& l) { day.note(l); };
        DuelOutcome outcome = DuelOutcome::Running;
        std::string line;
        int tickets = 0;
        {
            // The run lives in this block so that it is gone before leaveRun destroys its objects;
            // the line and the tickets are copied out first.
            DuelRun run(settings);
            outcome = run.run();
            if (outcome == DuelOutcome::Stopped || outcome == DuelOutcome::TimeUp) {
                surrender(day);
                // The run is told after home is reached, and the outcome is read again because the
                // checks below must see the one after giving up.
                run.Surrendered();
                outcome = run.report().outcome;
            }
            line = run.FinalLine();
            tickets = run.report().ticketsAfter;
        }
        leaveRun(day);
        // A refusal is the usual end of the loop and is noted without counting as an action.
        if (outcome == DuelOutcome::Refused) {
            day.note("no duel can be played: " + line);
            return;
        }
        day.action(engine::format("played the duel: {0}; {1} tickets left; {2}", line, tickets,
                                  change(before, wallet(day))));
        if (outcome == DuelOutcome::Broken || outcome == DuelOutcome::TimeUp) return;
    }
}

void PlayMine(DayRun& day) {
    for (int n = 0; n < MaxBattles; ++n) {
        day.waitFor([] { return !Ixel::Orvo::TransitionLoading::Busy(); }, 10);
        const auto before = wallet(day);
        MineSettings settings;
        settings.seed = day.settings().seed * 7919u + static_cast<uint32_t>(day.settings().day * 31 + 23 + n);
        // Mine levels take the chapters' frame cap, not the duels'; -1 leaves them uncapped.
        settings.maxFrames = day.settings().chapterFrames;
        settings.recordLoaded = true;
        // The battle's own lines, for a look at a day that went wrong.
        if (std::getenv("TROVEK_DAY_TRACE")) settings.print = [&day](const std::string& l) { day.note(l); };
        ChapterOutcome outcome = ChapterOutcome::Running;
        std::string line;
        // Level indexes start at 0, so -1 stands for no level played.
        int played = -1;
        {
            MineRun run(settings);
            outcome = run.run();
            // Unlike in the duels, the outcome keeps its value after giving up, and the last check
            // depends on that.
            if (outcome == ChapterOutcome::Stopped || outcome == ChapterOutcome::TimeUp) surrender(day);
            line = run.FinalLine();
            played = run.report().playedIndex;
        }
        leaveRun(day);
        if (played < 0) {
            day.note("no mine level can be played: " + line);
            return;
        }
        day.action(engine::format("played the mine: {0}; {1}", line, change(before, wallet(day))));
        // A level stopped at its frame cap still lets the next one be tried; a time limit or
        // another unfinished outcome ends the step.
        if (outcome != ChapterOutcome::Victory && outcome != ChapterOutcome::Defeat &&
            outcome != ChapterOutcome::Stopped)
            return;
    }
}

}  // namespace Trovek::App

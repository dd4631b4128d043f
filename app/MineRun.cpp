/*
 * Plays one mine level as a chapter run that starts from the mine's panel. run() settles the save
 * record and hands ChapterRun a callback, Play(), which opens the panel under the home root it is
 * given and presses the play button. While the chapter steps, run() notes the loot of the result
 * popup, and Finish() then reads level and currencies back from the store. The figures gather in
 * report_, which FinalLine() turns into one line; RunMineMode wraps it all for the console.
 */
#include "app/MineRun.h"

#include <cstdio>

#include "app/ScriptedPlayer.h"
#include "battle/BattleResult.h"
#include "battle/DungeonMineConfig.h"
#include "battle/MineProgress.h"
#include "battle/PopupFail.h"
#include "battle/PopupVictory.h"
#include "data/GameData.h"
#include "data/GameDataVariable.h"
#include "data/GlobalVariables.h"
#include "data/TrovekUtility.h"
#include "data/inventory/Inventory.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/EventBus.h"
#include "engine/core/Format.h"
#include "engine/data/DataError.h"
#include "engine/data/DeepCopy.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/Button.h"
#include "home/DungeonMinePopup.h"
#include "home/GlobalRewardEvent.h"

namespace Trovek::App {

namespace {

constexpr const char* Ticket = "MineTicket";

// Joins the items as "3 Coin, 1 Gem". Entries without an item are skipped, and a list that leaves
// no text gives "nothing", so the result is not empty; run() needs that to tell a result without
// loot from no result yet.
std::string lines(const std::vector<ItemWithQuantity>& items) {
    std::string text;
    for (const ItemWithQuantity& line : items)
        if (line.item) text += (text.empty() ? "" : ", ") + std::to_string(line.quantity) + " " + line.item->ID;
    return text.empty() ? "nothing" : text;
}

const engine::ObjectTemplate& templateOf(const char* name) {
    const auto* found = engine::AssetDatabase::current().find<engine::ObjectTemplate>(name);
    if (!found) throw engine::DataError(name, {}, "the content has no template of that name");
    return *found;
}

// Every reward offered in the popup during the run, for the report.
struct Offers : engine::IBusListener<GlobalRewardEvent> {
    std::vector<std::string> seen;
    Offers() { engine::EventBus::Subscribe<GlobalRewardEvent>(this); }
    ~Offers() override { engine::EventBus::Unsubscribe<GlobalRewardEvent>(this); }
    Offers(const Offers&) = delete;
    Offers& operator=(const Offers&) = delete;
    void OnBusEvent(const GlobalRewardEvent& e) override { seen.push_back(e.title + ": " + lines(e.items)); }
};

// A record without an inventory counts as holding 0.
int quantity(const GameData& record, const char* id) {
    return record.mainGameInventory ? record.mainGameInventory->GetQuantity(id, "Currency") : 0;
}

}  // namespace

MineRun::MineRun(MineSettings settings) : settings_(std::move(settings)) {}

MineRun::~MineRun() = default;

void MineRun::say(const std::string& line) const {
    if (settings_.print) settings_.print(line);
}

// Called back by the chapter with its home root; the return value says whether the level really
// started. A missing open button is passed over, as the check on the play button then decides.
bool MineRun::Play(engine::SceneObject& homeRoot) {
    // The HUD (with the reward popup that offers the wheel's prize) and the mine's panel, as
    // the home scene places them.
    if (!settings_.recordLoaded) templateOf("GlobalHUD").instantiate();
    engine::SceneObject& mine = templateOf("DungeonMine").instantiate(&homeRoot.transform());
    DungeonMinePopup* popup = mine.getComponent<DungeonMinePopup>();
    if (!popup) throw engine::DataError("DungeonMine", {}, "the template has no DungeonMinePopup");
    report_.levelBefore = popup->Level();
    report_.ticketsBefore = popup->TicketCount();
    say(engine::format("mine: level {0}, {1} tickets", report_.levelBefore, report_.ticketsBefore));
    if (engine::Button* open = popup->btnOpen.get()) open->press();
    engine::Button* next = popup->btnPlayNext.get();
    if (!next || !next->sceneObject().activeInHierarchy()) {
        say("mine: the play button is not shown");
        return false;
    }
    next->press();
    GlobalVariables* hub = GlobalVariables::Instance().get();
    // The press counts if the hub switched to the mine mode and exactly one ticket went: from 5
    // the panel must show 4.
    if (!hub || hub->battleMode() != BattleMode::Mine || popup->TicketCount() != report_.ticketsBefore - 1) {
        say("mine: the panel did not start the level");
        return false;
    }
    report_.playedIndex = TrovekUtility::LevelChallenge();
    say(engine::format("play mine level {0} (index {1}): 1 ticket spent, {2} left", report_.levelBefore,
                       report_.playedIndex, popup->TicketCount()));
    return true;
}

ChapterOutcome MineRun::run() {
    GlobalVariables* hub = GlobalVariables::Instance().get();
    GameDataVariable* record = hub ? hub->gameDataVariable.get() : nullptr;
    if (!record) throw engine::DataError("GlobalVariables", {}, "the content has no save record");
    // The player's saved record, as the game manager loads it; a first run starts from the
    // configured one, whose hero's weapons the player then equips.
    const bool saved = settings_.recordLoaded || engine::SaveStore::current().has("MainGame");
    // The stored record falls back on a copy of the initial value and is normalized before it goes
    // live. A record the game manager loaded is passed over, since loading again would replace
    // what the day holds in memory.
    if (saved && !settings_.recordLoaded) {
        GameData loaded = engine::SaveStore::current().load("MainGame", engine::deepCopy(record->initialValue()));
        loaded.Normalize();
        record->value(std::move(loaded));
    }
    if (record->value().mainGameInventory && !settings_.recordLoaded) record->value().mainGameInventory->Init();

    // Subscribed before the chapter exists, so that offers made while it is built or stepped are
    // both caught.
    Offers offers;
    ChapterSettings chapter;
    chapter.seed = settings_.seed;
    chapter.maxFrames = settings_.maxFrames;
    chapter.print = settings_.print;
    chapter.record = record->name();
    // saved is also true for a record already loaded, so weapons are brought just on a first run.
    chapter.bringWeapons = !saved;
    chapter.waves = DungeonMineConfig::WavesToVictory;
    chapter.play = [this](engine::SceneObject& root) { return Play(root); };
    chapter_ = std::make_unique<ChapterRun>(chapter);
    while (!chapter_->finished()) {
        chapter_->step();
        // Looked for after each step, because the popup can be gone by the time the chapter
        // finishes. The first non-empty text stays, "nothing" included.
        if (report_.loot.empty()) report_.loot = ResultLoot();
    }
    report_.outcome = chapter_->report().outcome;
    const ScriptedPlayer* player = chapter_->player();
    report_.wheelSpins = player ? player->wheelSpins : 0;
    for (const std::string& offer : offers.seen) say("offered " + offer);
    Finish();
    return report_.outcome;
}

// Runs whatever the outcome was and takes the figures from the store, so they show what was saved
// and not what is merely in memory. Without a MainGame entry a default record stands in.
void MineRun::Finish() {
    engine::SaveStore& store = engine::SaveStore::current();
    report_.levelAfter = MineProgress::SavedLevel();
    GameData stored = store.load("MainGame", GameData{});
    report_.ticketsAfter = quantity(stored, Ticket);
    report_.saved = engine::format("\"{0}\" {1}, \"{2}\" {3}, \"{4}\" {5}, \"MainGame\": {6} {7}, {8} Coin, {9} Gem",
                                   MineProgress::LevelKey, report_.levelAfter, MineProgress::LastDayKey,
                                   MineProgress::SavedLastDay(), MineProgress::VideoKey, MineProgress::SavedVideos(),
                                   report_.ticketsAfter, Ticket, quantity(stored, "Coin"), quantity(stored, "Gem"));
    say("saved: " + report_.saved);
}

// Gives an empty string while neither result popup is shown. Victory is tested first, and each
// popup has its own reward list, whose null entries are skipped.
std::string MineRun::ResultLoot() const {
    engine::World& world = engine::World::current();
    std::vector<ItemWithQuantity> shown;
    if (const auto* victory = world.findObjectOfType<PopupVictory>(true); victory && victory->Shown()) {
        for (const auto& line : victory->rewards)
            if (line) shown.push_back(*line);
    } else if (const auto* fail = world.findObjectOfType<PopupFail>(true); fail && fail->ResultShown()) {
        for (const auto& line : fail->rewardsNormal)
            if (line) shown.push_back(*line);
    } else {
        return {};
    }
    return lines(shown);
}

// Before run() there is no chapter, so the battle's part falls back on the outcome's text.
std::string MineRun::FinalLine() const {
    const MineReport& r = report_;
    const std::string battle = chapter_ ? chapter_->FinalLine() : std::string(ChapterRun::OutcomeText(r.outcome));
    return engine::format("mine level {0} -> {1} (index {2}), tickets {3} -> {4}, {5} wheel spins, loot: {6}; {7}",
                          r.levelBefore, r.levelAfter, r.playedIndex, r.ticketsBefore, r.ticketsAfter, r.wheelSpins,
                          r.loot.empty() ? std::string("none") : r.loot, battle);
}

// Prints the progress, the final line and the broken rule if there is one; the chapter's outcome
// decides the exit status.
int RunMineMode(uint32_t seed, int maxFrames) {
    MineSettings settings;
    settings.seed = seed;
    settings.maxFrames = maxFrames;
    settings.print = [](const std::string& line) { std::printf("%s\n", line.c_str()); };
    MineRun run(settings);
    const ChapterOutcome outcome = run.run();
    std::printf("%s\n", run.FinalLine().c_str());
    if (const ChapterRun* chapter = run.chapter(); chapter && !chapter->report().broken.empty())
        std::printf("broken: %s\n", chapter->report().broken.c_str());
    return ChapterRun::ExitStatus(outcome);
}

}  // namespace Trovek::App

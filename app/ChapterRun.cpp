/*
 * Plays one battle from the home screen and back, with no display, and judges it by fixed rules as
 * it goes. The constructor seeds the generator, builds the home around a save record and starts
 * the battle; after that each `step` advances the world, checks the rules, lets the scripted
 * player act and looks for the end. `State` holds what must last between frames, and as a bus
 * listener it also receives wave and death events while the world is stepping. Both paths write to
 * the same report, whose outcome is the stop signal: once it leaves Running, `step` does nothing.
 * The first broken rule is the one reported.
 */
#include "app/ChapterRun.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "app/RunSupport.h"
#include "app/ScriptedPlayer.h"
#include "battle/EndWaveEvent.h"
#include "battle/FailedEvent.h"
#include "battle/GameBattleManager.h"
#include "battle/GameScene.h"
#include "battle/GlobalBattleVariable.h"
#include "battle/InteractableObjectManager.h"
#include "battle/LevelData.h"
#include "battle/NextWaveEvent.h"
#include "battle/PopupFail.h"
#include "battle/PopupVictory.h"
#include "battle/WeaponConfig.h"
#include "battle/WeaponSlotLink.h"
#include "battle/WeaponUI.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterDeathEvent.h"
#include "data/CharacterInstanceSave.h"
#include "data/GameData.h"
#include "data/GameDataVariable.h"
#include "data/GlobalVariables.h"
#include "data/ProgressValue.h"
#include "data/inventory/Inventory.h"
#include "data/inventory/SlotInventory.h"
#include "data/stats/AttributeInstance.h"
#include "data/stats/StatHolder.h"
#include "data/stats/StatModifer.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/EventBus.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/data/DataError.h"
#include "engine/data/DeepCopy.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/state/SharedVariable.h"
#include "engine/storage/SaveStore.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "heroes/InventoryVariable.h"
#include "home/HomeScene.h"
#include "home/TransitionLoading.h"

namespace Trovek::App {

namespace {

// Goes with the test in `play`, which wants more than 4 energy: with exactly 5 the charge leaves
// 0, never less. Raising one without the other breaks that.
constexpr int PlayCost = 5;

// Whether a stack's item is a weapon, remembered per stack position: the rules are checked
// every frame over the whole battle inventory, whose stacks and items rarely change, and an
// item's kind never does. A position holding another item (or one at the same address, freed
// and made again) is looked at anew.
class WeaponKinds {
public:
    // Room for every position of a list this long, ahead of the calls to `of`.
    void fit(size_t positions) {
        // Only grows, so a list that gets shorter keeps its old entries. They do no harm, since
        // `of` compares ids before it relies on an entry.
        if (positions > known_.size()) known_.resize(positions);
    }
    // The position must be below the length last given to `fit`, as it is not checked here. An
    // empty stack position is no weapon and leaves the remembered entry alone.
    bool of(size_t position, RPG::Scripts::Inventory::BaseItem* item) {
        if (!item) return false;
        Known& k = known_[position];
        // The item given is live, so the same id is the same object: no slot lookup needed.
        if (k.id == item->objectId()) return k.weapon;
        // The cast is the costly part, and it runs only when the position holds another id than
        // last time.
        k.weapon = dynamic_cast<Sabrel::UI::Battle::WeaponConfig*>(item) != nullptr;
        k.id = item->objectId();
        return k.weapon;
    }

private:
    struct Known {
        engine::ObjectId id;  // never a live object's until set
        bool weapon = false;
    };
    // Indexed by stack position in the inventory list, not by item: a stack that moves is simply
    // looked at again.
    std::vector<Known> known_;
};

// Adds up quantities, not stacks: weapon stacks of 2 and 1 give 3. A hub without the variable, or
// a variable without an inventory, counts as 0.
int weaponStacks(const GlobalVariables& hub, WeaponKinds& kinds) {
    const InventoryVariable* variable = hub.mainInventory.get();
    const Inventory* inventory = variable ? variable->value().get() : nullptr;
    if (!inventory) return 0;
    // Reading a stack's item adds or drops no stacks, so the list is walked by its own pointers.
    const std::shared_ptr<SlotInventory>* stacks = inventory->slots.data();
    const size_t count = inventory->slots.size();
    // Must come before the loop, which indexes the remembered kinds up to `count`.
    kinds.fit(count);
    int n = 0;
    for (size_t i = 0; i < count; ++i)
        if (const SlotInventory* stack = stacks[i].get(); stack && stack->quantity > 0 && kinds.of(i, stack->GetItem()))
            n += stack->quantity;
    return n;
}

// The board's placed weapons, each once (as PlacedWeapons() counts them), without building
// the list every frame. An id names one object for good, so a weapon met again in another of
// its cells is known by its id alone, without another liveness lookup.
int placedWeapons(const InteractableObjectManager& board, std::vector<engine::ObjectId>& seen) {
    const std::vector<WeaponSlotLink>& links = board.WeaponSlotLinks();
    // The caller's buffer is never cleared; only its first `n` entries belong to this call. With
    // one entry per cell there is room even if every cell held a different weapon.
    if (seen.size() < links.size()) seen.resize(links.size());
    engine::ObjectId* const counted = seen.data();
    size_t n = 0;
    for (const WeaponSlotLink *link = links.data(), *end = link + links.size(); link != end; ++link) {
        // Most cells hold nothing: a handle never set needs no lookup.
        if (!link->WeaponUI.wasSet()) [[likely]]
            continue;
        const engine::ObjectId id = link->WeaponUI.objectId();
        // A weapon lying over three cells appears in three links but counts as 1. The search
        // covers only the ids found in this call, so leftovers from an earlier frame cannot hide a
        // weapon.
        if (std::find(counted, counted + n, id) != counted + n) continue;
        // A handle that was set but whose object is gone does not count as placed.
        if (link->WeaponUI.get()) counted[n++] = id;
    }
    return static_cast<int>(n);
}

// Gives deaths a common name for the wave summary: "Boar (Clone)" and "Boar#12" both become
// "Boar". A name that starts with one of the cut characters is kept whole rather than emptied, and
// a character that is gone becomes "?".
std::string kindOf(const Character* enemy) {
    if (!enemy) return "?";
    std::string name = enemy->sceneObject().name();
    // Pooled copies carry a suffix; the kind is what comes before it.
    if (const size_t cut = name.find_first_of(" (#"); cut != std::string::npos && cut > 0) name.resize(cut);
    return name;
}

}  // namespace

// What the run keeps between frames, and its ear on the event bus. The handlers use `run` without
// testing it, so it has to be set before the first event can arrive.
struct ChapterRun::State : engine::IBusListener<EndWaveEvent>,
                           engine::IBusListener<NextWaveEvent>,
                           engine::IBusListener<CharacterDeathEvent>,
                           engine::IBusListener<FailedEvent> {
    ChapterRun* run = nullptr;
    GlobalVariables* hub = nullptr;
    engine::Ref<HomeScene> home;
    engine::Ref<engine::SceneObject> homeRoot;
    engine::Ref<ScriptedPlayer> player;
    // Remembers that the result popup has been shown, which `step` needs on the later frames that
    // wait for the way home.
    ResultWatch result;
    bool battleSeen = false;
    // Weapons in the battle inventory that did not come from the board; -1 until the first checked
    // battle frame measures it.
    int weaponsBrought = -1;
    // The star balance at the previous check; the difference from it is what the report books as
    // earned or spent.
    int lastStars = 0;
    std::map<int, int> endsPerWave;
    // Deaths by kind since the last wave end, which clears it. The map keeps kinds sorted, so the
    // same deaths always print in the same order.
    std::map<std::string, int> waveDeaths;
    WeaponKinds weaponKinds;
    // Working space for `placedWeapons`, kept here so that no frame has to allocate it again; its
    // contents mean nothing between calls.
    std::vector<engine::ObjectId> placedScratch;
    double startTime = 0;
    // Real time, used only for `wallSeconds`; the run's limits go by game time and frames.
    std::chrono::steady_clock::time_point wallStart = std::chrono::steady_clock::now();

    // The bus is given this object's address, hence the matching calls in the destructor and the
    // deleted copies: a copy would not be subscribed, yet would unsubscribe itself.
    State() {
        engine::EventBus::Subscribe<EndWaveEvent>(this);
        engine::EventBus::Subscribe<NextWaveEvent>(this);
        engine::EventBus::Subscribe<CharacterDeathEvent>(this);
        engine::EventBus::Subscribe<FailedEvent>(this);
    }
    ~State() override {
        engine::EventBus::Unsubscribe<EndWaveEvent>(this);
        engine::EventBus::Unsubscribe<NextWaveEvent>(this);
        engine::EventBus::Unsubscribe<CharacterDeathEvent>(this);
        engine::EventBus::Unsubscribe<FailedEvent>(this);
    }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    void OnBusEvent(const EndWaveEvent& e) override {
        ++run->report_.wavesEnded;
        // The count goes up before the test, so the first end of a wave gives 1 and passes, and a
        // second gives 2 and breaks the rule. `fail` only records, so the summary below is still
        // printed and the deaths cleared.
        if (++endsPerWave[e.indexWave] > 1) run->fail("wave " + std::to_string(e.indexWave) + " ended twice");
        std::string summary;
        // Builds a list such as "Boar x3, Wolf x1"; the comma goes in front of every entry but the
        // first.
        for (const auto& [kind, n] : waveDeaths)
            summary += (summary.empty() ? "" : ", ") + kind + " x" + std::to_string(n);
        run->say(engine::format("wave {0} ended{1}: {2}", e.indexWave, e.lastWave ? " (the last)" : "",
                                summary.empty() ? std::string("no deaths") : summary));
        waveDeaths.clear();
    }
    void OnBusEvent(const NextWaveEvent&) override {
        // A stored value of 0 is announced as wave 1. Without a hub or a wave variable the line
        // says 0.
        const int wave = hub && hub->currentWave ? hub->currentWave->value() + 1 : 0;
        run->say("wave " + std::to_string(wave) + " begun");
    }
    void OnBusEvent(const CharacterDeathEvent& e) override {
        ++run->report_.kills;
        ++waveDeaths[kindOf(e.character.get())];
    }
    void OnBusEvent(const FailedEvent&) override { run->say("the hero fell"); }
};

// The back pointer comes first because the handlers need it, and the seed is set before anything
// is built, so random draws during the setup repeat too. `play` may already settle the outcome, in
// which case the run is finished before its first step.
ChapterRun::ChapterRun(ChapterSettings settings) : settings_(std::move(settings)), state_(std::make_unique<State>()) {
    state_->run = this;
    engine::Random::seed(settings_.seed);
    state_->hub = &RequireHub();
    state_->startTime = engine::Time::time();
    prepareHome();
    play();
}

// Defined here, where `State` is a complete type; the header only declares it, and the owning
// pointer needs the full type to delete it.
ChapterRun::~ChapterRun() = default;

const ScriptedPlayer* ChapterRun::player() const { return state_->player.get(); }

// Returns before the stamping when nobody listens, so a silent run pays only for building the
// text.
void ChapterRun::say(const std::string& line) const {
    if (!settings_.print) return;
    settings_.print(Stamped(state_->startTime, line));
}

// Sets up the save first and the home scene second, since the scene is created from the hub and
// that save.
void ChapterRun::prepareHome() {
    GlobalVariables& hub = *state_->hub;
    auto* saved = hub.gameDataVariable.get();
    if (!saved) throw engine::DataError(settings_.record, {}, "the hub has no save record");
    // The hub's save gets a deep copy, so what the run changes does not land in the record asset.
    // When the hub already uses that very record there is nothing to copy, and the run plays on it
    // directly.
    if (auto* record = engine::AssetDatabase::current().find<GameDataVariable>(settings_.record);
        record && record != saved)
        saved->value(engine::deepCopy(record->value()));
    // Taken only after the copy above has replaced the value; a reference taken earlier would
    // belong to the old data.
    GameData& save = saved->value();
    CharacterInstanceSave& hero = SelectedHeroRecord(save, settings_.record);
    if (settings_.heroLevel > 0) hero.levelCharacter = settings_.heroLevel;
    // Without the hand-over the save still needs an inventory to start with. One that exists is
    // kept as it is, with whatever it holds.
    if (settings_.bringWeapons) HandOverEquippedWeapons(save, hero);
    else if (!save.mainGameInventory) save.mainGameInventory = std::make_shared<Inventory>();
    // Zero is a real amount here and empties the wallet; only a negative setting keeps the
    // record's gems.
    if (settings_.gems >= 0) hub.SetGem(settings_.gems, "Cheat");
    if (hub.currentChapter) hub.currentChapter->value(settings_.chapter);

    engine::SceneObject& root = engine::SceneObject::create(Ixel::Orvo::TransitionLoading::HomeObjectName);
    HomeScene& home = CreateHomeScene(root, hub, save);
    // The overlay is told which object is the home, the same root that `step` later passes to
    // `BackHome`.
    Ixel::Orvo::TransitionLoading::Instance()->homeObject = &root;
    // The run plays from home, past the first launch: that one goes home only to start
    // another battle at once, so the way back would never come.
    engine::SaveStore::current().save(Ixel::Orvo::TransitionLoading::FirstGameKey, false);
    state_->home = &home;
    state_->homeRoot = &root;

    ScriptedPlayer& player = engine::SceneObject::create("ScriptedPlayer").addComponent<ScriptedPlayer>();
    // The player's lines go through the run's own `say`, so they carry the same time stamp and
    // stay silent with it.
    player.say = [this](const std::string& line) { say(line); };
    player.placeOffers = settings_.placeOffers;
    state_->player = &player;
}

// Starts the battle in one of two ways. A side mode's callback takes the place of the home action
// altogether, so the energy test and charge below do not apply to it. A start that is refused on
// either path ends the run as a defeat, with no frame played.
void ChapterRun::play() {
    GlobalVariables& hub = *state_->hub;
    if (settings_.play) {
        if (!settings_.play(*state_->homeRoot)) {
            say("the battle was not started");
            report_.outcome = ChapterOutcome::Defeat;
        }
        return;
    }
    // The home screen's play action: more than 4 energy, then 5 taken and kept as a deposit.
    if (hub.Energy() <= 4) {
        say("not enough energy to play");
        report_.outcome = ChapterOutcome::Defeat;
        return;
    }
    hub.battleMode(BattleMode::Normal);
    // Charged only once the battle is on its way: a refused start costs nothing.
    if (!state_->home->Play()) {
        say("the home refused to start the battle");
        report_.outcome = ChapterOutcome::Defeat;
        return;
    }
    hub.Energy(hub.Energy() - PlayCost);
    hub.DepositEnergy(PlayCost);
    say(engine::format("play chapter {0}: {1} energy taken, {2} left", settings_.chapter, PlayCost, hub.Energy()));
}

// Keeps the first rule only: later failures often follow from it and would hide the cause. It
// neither throws nor stops the caller, so code after a call still runs unless it returns itself.
void ChapterRun::fail(const std::string& rule) {
    if (!report_.broken.empty()) return;
    report_.broken = rule;
    report_.outcome = ChapterOutcome::Broken;
    say("rule broken: " + rule);
}

// Runs once per battle frame after the world has stepped, when the enemy list, movement table and
// inventory should agree again.
void ChapterRun::check(GameBattleManager& manager) {
    GameBattleManager* battle = &manager;
    GlobalVariables& hub = *state_->hub;
    const int n = battle->enemies.Count();
    // The table has a fixed number of slots, so with more enemies than slots its count must stand
    // at `MoveSlotCount`, while with 3 enemies it must be 3.
    if (battle->currentIndex != std::min(n, GameBattleManager::MoveSlotCount)) {
        fail(engine::format("the movement table counts {0} slots for {1} enemies", battle->currentIndex, n));
        return;
    }
    // Every index below the count is valid, so the list is read without its per-index check. A
    // slot's handle names the enemy's transform exactly when it carries that live object's id.
    const int used = std::min(n, GameBattleManager::MoveSlotCount);
    const engine::Ref<Character>* enemies = battle->enemies.items.data();
    const engine::Ref<engine::Transform>* slots = battle->transformMove.data();
    // The table may be shorter than its nominal size; an enemy whose index lies past its real end
    // fails below instead of being read out of bounds.
    const int slotCount = static_cast<int>(std::min<size_t>(battle->transformMove.size(), GameBattleManager::MoveSlotCount));
    for (int i = 0; i < used; ++i) {
        Character* enemy = enemies[i].get();
        // The order of the tests matters: the enemy must exist before its index is read, and the
        // index must be inside the table before the slot is.
        if (!enemy || enemy->IndexMove != i || i >= slotCount ||
            slots[i].objectId() != enemy->transform().objectId()) {
            fail(engine::format("enemy {0} is not in its movement slot", i));
            return;
        }
    }
    const int weapons = weaponStacks(hub, state_->weaponKinds);
    // A weapon on the board's cells is in the battle inventory; one held or offered is not.
    InteractableObjectManager* board = InteractableObjectManager::Instance().get();
    const int placed = board ? placedWeapons(*board, state_->placedScratch) : 0;
    // The first check fixes the base: 4 weapons in the inventory with 1 on the board means 3 were
    // brought. From then on a second placed weapon must bring the inventory to 5, and taking one
    // off the board must bring it back to 4.
    if (state_->weaponsBrought < 0) state_->weaponsBrought = weapons - placed;
    if (weapons != state_->weaponsBrought + placed)
        fail(engine::format("the battle inventory holds {0} weapons for {1} brought or placed", weapons,
                            state_->weaponsBrought + placed));
    const int stars = hub.Star();
    if (stars < 0) fail(engine::format("stars went negative ({0})", stars));
    // Only the net change between two checks is seen: 10 stars falling to 7 book 3 as spent, while
    // earning 5 and spending 3 within one frame books 2 as earned.
    if (stars > state_->lastStars) report_.starsEarned += stars - state_->lastStars;
    else report_.starsSpent += state_->lastStars - stars;
    state_->lastStars = stars;
}

// One frame in a fixed order: step the world, check the rules, note a result, let the player act,
// look for the way home, then refresh the report and test the limits.
void ChapterRun::step() {
    if (finished()) return;
    StepWorld(settings_.delta);
    engine::World& world = engine::World::current();
    ++report_.frames;

    GameBattleManager* battle = GameBattleManager::Instance().get();
    // Done once, on the first frame the battle manager exists, and before the first `check`.
    if (battle && !state_->battleSeen) {
        state_->battleSeen = true;
        const LevelData* levels = LevelData::Instance().get();
        const int zone = levels ? levels->ZoneIndexOfChapter(settings_.chapter) : -1;
        // An explicit wave count wins; otherwise the chapter's zone supplies it. No level data or
        // an unknown chapter gives 0, which affects only what is reported.
        report_.waves = settings_.waves > 0 ? settings_.waves
                        : zone >= 0 ? static_cast<int>(levels->zones[static_cast<size_t>(zone)].waves.size())
                                    : 0;
        state_->lastStars = state_->hub->Star();
        // The opening stars count as earned, so earned minus spent equals the current balance at
        // every check.
        report_.starsEarned = state_->lastStars;
        if (Character* hero = GlobalBattleVariable::MainPlayer.get(); hero && settings_.heroHealthScale != 1.0)
            if (StatHolder* stats = hero->StatHolder()) {
                // The modifier carries the change, not the factor: a scale of 0.25 is added as
                // -0.75.
                stats->AddStatModifer("MaxHP",
                                      std::make_shared<StatModifer>(
                                          std::make_shared<ProgressValue>(settings_.heroHealthScale - 1.0, nullptr),
                                          StatModType::PercentMult, ObjectKey(this)));
                // Changing the maximum does not by itself set the current value here, so the hero
                // is put at the new maximum to begin the battle at full health.
                if (AttributeInstance* health = stats->GetAttribute("Health"))
                    health->CurrentValue(health->maxValue.GetValue(stats));
            }
        say(engine::format("battle started: {0} waves, {1} stars", report_.waves, state_->lastStars));
    }
    if (battle) check(*battle);
    // Leaves before the code below can replace Broken with another outcome. This also catches a
    // wave that ended twice during the world step.
    if (finished()) return;

    ResultWatch& result = state_->result;
    if (result.justShown(world, battle != nullptr)) {
        const bool won = result.won();
        std::string lines;
        const auto& shown = won ? result.victory->rewards : result.defeat->rewardsNormal;
        for (const auto& line : shown)
            if (line && line->item)
                lines += (lines.empty() ? "" : ", ") + std::to_string(line->quantity) + " " + line->item->ID;
        say(std::string(won ? "victory" : "defeat") + "; rewards: " + (lines.empty() ? "none" : lines));
        // Kept for later: the result shows some frames before the home is back, and only then does
        // it become the outcome.
        won_ = won;
    }
    // The player acts after the check, so the effect of its moves is judged on the next frame,
    // once the world has stepped over them.
    if (ScriptedPlayer* player = state_->player.get()) player->Act(battle);

    // The home root also exists before the battle, so being home counts only after both a battle
    // and its result have been seen.
    if (result.seen && state_->battleSeen && BackHome(world, battle != nullptr, state_->homeRoot.get())) {
        report_.backHome = true;
        report_.outcome = won_ ? ChapterOutcome::Victory : ChapterOutcome::Defeat;
        say(engine::format("back home: {0} energy, {1} coins, best chapter {2}", state_->hub->Energy(),
                           state_->hub->Coin(), state_->hub->Record() ? state_->hub->Record()->BestZone : 0));
    }
    report_.gameTime = engine::Time::time() - state_->startTime;
    // When the hero is gone the report keeps the last health read, which is what the final line
    // then shows.
    if (Character* hero = GlobalBattleVariable::MainPlayer.get())
        if (StatHolder* stats = hero->StatHolder()) report_.heroHealth = stats->GetAttributeCurrentValue("Health");
    if (ScriptedPlayer* player = state_->player.get()) {
        report_.merges = player->merges;
        report_.rerolls = player->rerolls;
        report_.revived = player->revivedWithGems;
    }
    report_.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - state_->wallStart).count();
    // A run that got home on this very frame keeps its result, even if a limit was reached at the
    // same time.
    if (finished()) return;
    if (report_.gameTime >= settings_.timeLimit) report_.outcome = ChapterOutcome::TimeUp;
    else if (settings_.maxFrames >= 0 && report_.frames >= settings_.maxFrames)
        report_.outcome = ChapterOutcome::Stopped;
}

// Ends for certain only because the outcome does: the time limit catches a battle that never
// reaches a result.
ChapterOutcome ChapterRun::run() {
    while (!finished()) step();
    return report_.outcome;
}

int ChapterRun::ExitStatus(ChapterOutcome outcome) {
    switch (outcome) {
        case ChapterOutcome::Victory: return 0;
        case ChapterOutcome::Defeat: return 1;
        case ChapterOutcome::TimeUp: return 2;
        case ChapterOutcome::Broken: return 3;
        case ChapterOutcome::Stopped:
        case ChapterOutcome::Running: return 0;
    }
    // Reached only by a value outside the enumeration.
    return 0;
}

// A run at its time limit reads "no result", since it was neither won nor lost.
const char* ChapterRun::OutcomeText(ChapterOutcome outcome) {
    switch (outcome) {
        case ChapterOutcome::Victory: return "victory";
        case ChapterOutcome::Defeat: return "defeat";
        case ChapterOutcome::TimeUp: return "no result";
        case ChapterOutcome::Broken: return "rule broken";
        case ChapterOutcome::Stopped: return "stopped";
        case ChapterOutcome::Running: break;
    }
    return "running";
}

// Can be asked for at any time; before the end it starts with "running". The numbers in braces are
// positions in the argument list, so a new value belongs at the end or the others must be
// renumbered.
std::string ChapterRun::FinalLine() const {
    const ChapterReport& r = report_;
    return engine::format(
        "{0}: {1}/{2} waves, {3:0.00}s after {4} frames, {5} kills, {6} merges, {7} rerolls, stars {8} earned {9} "
        "spent, "
        "hero {10:0}",
        OutcomeText(r.outcome), r.wavesEnded, r.waves, r.gameTime, r.frames, r.kills, r.merges, r.rerolls,
        r.starsEarned, r.starsSpent, r.heroHealth);
}

}  // namespace Trovek::App

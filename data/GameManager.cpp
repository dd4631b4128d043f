/*
 * Loads the player's record at start, puts it into the shared variables and writes it back when it
 * changes. onCreate loads first and attaches the listeners last; from then on, changes of wave,
 * hero, main inventory or record lead to SaveGame. Grants and claims open a ChangeScope, which
 * holds back inventory events until the outermost scope closes, so many lines cost one save. The
 * static change_ is the state these scopes share.
 */
#include "data/GameManager.h"

#include <cmath>
#include <limits>
#include <string>

#include "battle/LevelData.h"
#include "data/ItemJournal.h"
#include "data/TrovekUtility.h"
#include "data/inventory/Inventory.h"
#include "data/inventory/InventoryUltis.h"
#include "data/inventory/ItemInstance.h"
#include "data/inventory/RPGUltis.h"
#include "engine/core/EventBus.h"
#include "engine/core/Log.h"
#include "engine/data/DeepCopy.h"
#include "engine/data/Kinds.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "engine/storage/SaveStore.h"
#include "engine/time/Time.h"
#include "heroes/InventoryVariable.h"
#include "services/AppEventTrackerManager.h"

using RPG::Scripts::Inventory::BaseItem;

namespace {

// The stored clock offset; a value that is not a usable span (not finite, beyond the
// calendar) counts as none rather than stopping the start-up.
engine::TimeSpan storedOffset(engine::SaveStore& store) {
    // Nothing stored reads as 0, which means no offset.
    const double seconds = store.load("AdditionTime1", 0.0);
    // Ten thousand years: any offset beyond moves every date out of the calendar.
    constexpr double limit = 10000.0 * 366 * 86400;
    // The finite test is needed besides the limit, because NaN compares false with everything and
    // would pass the range check. The limit is 3,660,000 days, or 316,224,000,000 seconds, in
    // either direction.
    if (!std::isfinite(seconds) || std::fabs(seconds) > limit) {
        engine::Log::warning("GameManager: the stored clock offset " + std::to_string(seconds) + " is ignored");
        return engine::TimeSpan::zero();
    }
    return engine::TimeSpan::fromSeconds(seconds);
}

// An unset variable is reported and the start-up goes on without it.
void warnUnset(const char* field) { engine::Log::warning(std::string("GameManager: ") + field + " is not set"); }

}  // namespace

// Static, so scopes opened in different methods count as levels of one change.
GameManager::Change GameManager::change_;

// Opens a change; the outermost scope saves once and then announces, however it is left.
class GameManager::ChangeScope {
public:
    // The claim flag stays set once a scope has asked for it. ClaimReward opens depth 1 as a
    // claim, and the AddItem inside opens depth 2 without one; the whole change still ends as a
    // claim.
    explicit ChangeScope(bool claim = false) {
        ++change_.depth;
        change_.claim = change_.claim || claim;
    }
    // A copy would lower the depth a second time for one raise.
    ChangeScope(const ChangeScope&) = delete;
    ChangeScope& operator=(const ChangeScope&) = delete;
    ~ChangeScope() {
        // An inner scope just lowers the depth; its events wait for the outermost one.
        if (--change_.depth > 0) return;
        Change done = std::move(change_);
        change_ = Change{};  // announcements may start changes of their own
        // An exception leaving a destructor would end the program, so it is logged here.
        // Announcements after the failing one are then not made.
        try {
            // A claim does not call SaveGame itself: raising the record's change notification
            // reaches it through the listener. Otherwise a save happens just when a main-inventory
            // event arrived during the scope and set the saver.
            if (done.claim) announceRecord();
            else if (GameManager* manager = done.saver.get()) manager->SaveGame();
            // Runs after the save, in the order the events were queued.
            for (const auto& announce : done.announcements) announce();
        } catch (const std::exception& e) {
            engine::Log::error(std::string("GameManager: announcing a change failed: ") + e.what());
        }
    }
};

::GlobalVariables* GameManager::hub() {
    // The global instance comes first, then the reference held by the manager; null when neither
    // exists.
    if (auto instance = ::GlobalVariables::Instance()) return instance.get();
    GameManager* manager = InstanceRaw().get();
    return manager ? manager->GlobalVariables.get() : nullptr;
}

GameDataVariable* GameManager::record() const {
    // The variable taken at start keeps priority, so saving and loading stay on the same record
    // even if the hub later answers differently.
    if (GameDataVariable* live = live_.get()) return live;
    ::GlobalVariables* variables = hub();
    return variables ? variables->gameDataVariable.get() : nullptr;
}

void GameManager::onCreate() {
    if (!engine::World::current().isPlaying()) return;
    // Before anything else: a duplicate must neither reload the record (screens hold the
    // live one) nor listen from an object that is going away.
    if (!claimInstance()) return;  // the base logs the duplicate

    ::GlobalVariables* variables = hub();
    GameDataVariable* data = variables ? variables->gameDataVariable.get() : nullptr;
    // live_ stays null on this path, so onEnable attaches nothing either.
    if (!data) {
        engine::Log::error("GameManager: the global variables hold no save-record variable; nothing is loaded or saved");
        return;
    }
    if (gameDataVariable && gameDataVariable.get() != data)
        engine::Log::warning("GameManager: its save-record variable is not the global one; the global one is used");
    live_ = data;

    engine::SaveStore& store = engine::SaveStore::current();
    TrovekUtility::AdditionTime(storedOffset(store));

    // Set without notifying: the count has just come from the store and is no newly opened chest.
    if (countChestS) countChestS->setValueWithoutNotify(store.load("CountChestS", 0));
    else warnUnset("countChestS");
    if (countChestGold) countChestGold->setValueWithoutNotify(store.load("CountChestGold", 0));
    else warnUnset("countChestGold");

    // The starting record is deep-copied, since play changes the record in place and would
    // otherwise alter the configured value.
    GameData loaded = store.load("MainGame", engine::deepCopy(data->initialValue()));
    // Must come before the record is put in place, because the Init call below uses the main
    // inventory without a null check.
    loaded.Normalize();
    // SaveGame is not yet listening, so putting the record in place does not write it straight
    // back.
    data->value(std::move(loaded));

    data->value().mainGameInventory->Init();
    ItemJournal::Begin(data->value());

    const int bestZone = data->value().BestZone;
    if (currentChapter) currentChapter->value(bestZone);
    else warnUnset("currentChapter");
    // Read back from currentChapter so that both variables start equal, which is the condition
    // ChangeWave needs to record progress.
    if (currentSelectChapter) currentSelectChapter->value(currentChapter ? currentChapter->value() : bestZone);
    else warnUnset("currentSelectChapter");

    engine::Time::targetFrameRate(FrameRateTarget);

    chooseHero(data->value());

    // Comes last so that none of the assignments above is taken for a player's change.
    attachSaving();
}

// A hero already in the variable wins, then the saved one, then the first unlocked hero. With an
// empty variable, an empty saved id and "A" as the first hero record, "A" is chosen. The record
// itself is left as it is.
void GameManager::chooseHero(const GameData& data) {
    if (!selectCharacter) {
        warnUnset("selectCharacter");
        return;
    }
    if (selectCharacter->rawValue().empty()) {
        std::string id = data.selectCharacter;
        if (id.empty() && !data.characterInventory.empty()) id = data.characterInventory.front().characterID;
        if (id.empty()) engine::Log::warning("GameManager: the save names no hero; no hero is selected");
        selectCharacter->setValueWithoutNotify(id);
    }
    // Follows selectCharacter in either case, also when that already held a hero.
    if (chooseCharacter) chooseCharacter->setValueWithoutNotify(selectCharacter->rawValue());
}

void GameManager::attachSaving() {
    GameDataVariable* data = live_.get();
    // onCreate and onEnable both call this; the flag keeps each listener from being added twice
    // and saving twice.
    if (!data || saving_) return;
    if (currentWave) currentWave->changed.add(this, &GameManager::ChangeWave);
    // Set (notifying) at start-up; after a disable it still points at the record.
    if (mainGameInventory && mainGameInventory->value() != data->value().mainGameInventory)
        mainGameInventory->value(data->value().mainGameInventory);
    if (selectCharacter) selectCharacter->changed.add(this, &GameManager::SelectCharacter);
    data->changed.add(this, &GameManager::SaveGame);
    InventoryUltis::onInventoryChangeEvent.add(this, &GameManager::OnInventoryChangeEvent);
    saving_ = true;
}

void GameManager::detachSaving() {
    // Removes exactly the listeners attachSaving adds, so a listener added there needs its removal
    // here.
    if (!saving_) return;
    if (currentWave) currentWave->changed.remove(this, &GameManager::ChangeWave);
    if (selectCharacter) selectCharacter->changed.remove(this, &GameManager::SelectCharacter);
    if (GameDataVariable* data = live_.get()) data->changed.remove(this, &GameManager::SaveGame);
    InventoryUltis::onInventoryChangeEvent.remove(this, &GameManager::OnInventoryChangeEvent);
    saving_ = false;
}

void GameManager::onEnable() {
    // Without a loaded record, as for a duplicate manager, nothing is attached.
    if (!live_) return;
    attachSaving();
    // The chest listeners have their own flag because onCreate attaches the saving ones but not
    // these.
    if (chests_) return;
    if (countChestS) countChestS->changed.add(this, &GameManager::OpenChestS);
    if (countChestGold) countChestGold->changed.add(this, &GameManager::OpenChestGold);
    chests_ = true;
}

void GameManager::onDisable() {
    detachSaving();
    if (!chests_) return;
    if (countChestS) countChestS->changed.remove(this, &GameManager::OpenChestS);
    if (countChestGold) countChestGold->changed.remove(this, &GameManager::OpenChestGold);
    chests_ = false;
}

void GameManager::SaveGame() {
    GameDataVariable* data = record();
    // A save asked for while holdSaves_ is set returns without writing.
    if (!data || holdSaves_) return;
    try {
        engine::SaveStore& store = engine::SaveStore::current();
        // The item changes it holds are journalled in the same transaction.
        // The record is encoded once, in the batch only when there are rows to go with it.
        auto batch = store.batch();
        // Without journal rows the record is saved directly. With rows, both go into one batch, so
        // the journal cannot tell of items the stored record lacks, or the reverse.
        if (!ItemJournal::Stage(batch, data->value())) {
            store.save("MainGame", data->value());
        } else {
            batch.save("MainGame", data->value());
            ItemJournal::Committed(batch.commit());
        }
    } catch (const std::exception& e) {
        // A failed write is logged and play goes on with the record in memory.
        engine::Log::error(std::string("GameManager: the save record could not be written: ") + e.what());
    }
}

void GameManager::SelectCharacter() {
    GameDataVariable* data = record();
    if (!data || !selectCharacter) return;
    const std::string& chosen = selectCharacter->rawValue();
    // Choosing the same hero again costs no write.
    if (data->value().selectCharacter == chosen) return;
    data->value().selectCharacter = chosen;
    // Saves directly instead of raising the record's notification, so listeners of the record are
    // not told of the new hero.
    SaveGame();
}

void GameManager::ChangeWave() {
    GameDataVariable* data = record();
    if (!data || !currentWave || !currentChapter || !currentSelectChapter) return;
    // Waves of a chapter other than the current one do not count towards BestWave.
    if (currentSelectChapter->value() != currentChapter->value()) return;
    // The wave before the current one counts as reached: at wave 8 this is 7, which replaces a
    // BestWave of 6 but leaves 7 or more alone.
    const int reached = currentWave->value() - 1;
    if (data->value().BestWave >= reached) return;
    data->value().BestWave = reached;
    SaveGame();
}

void GameManager::OnInventoryChangeEvent(const BehaviorInventoryEvent& e) {
    GameDataVariable* data = record();
    // Matched by pointer, so changes in other inventories, such as a hero's own, are neither saved
    // nor raised here.
    if (!data || !e.inventory || e.inventory != data->value().mainGameInventory.get()) return;
    if (change_.depth > 0) {
        // Saved and raised once the whole grant, payment or claim is in.
        change_.saver = this;
        // The event is captured by value, because the reference ends with this call and the
        // announcement runs later.
        change_.announcements.push_back([e] { engine::EventBus::Raise(e); });
        return;
    }
    // Saved before raising, so listeners react after the write has been tried.
    SaveGame();
    engine::EventBus::Raise(e);
}

void GameManager::OpenChestS() {
    // The chest counters have keys of their own outside the record, the same ones onCreate reads.
    if (countChestS) engine::SaveStore::current().save("CountChestS", countChestS->value());
}

void GameManager::OpenChestGold() {
    if (countChestGold) engine::SaveStore::current().save("CountChestGold", countChestGold->value());
}

void GameManager::Generate() {
    for (const auto& ref : arrayModel) {
        engine::SceneObject* model = ref.get();
        if (!model) continue;
        // Each model gets a holder of the same name at its position. The half turn about the y
        // axis then applies to the model alone, and the holder keeps its own rotation.
        engine::SceneObject& holder = engine::SceneObject::create(model->name());
        holder.transform().position(model->transform().position());
        model->transform().setParent(&holder.transform());
        model->transform().localRotation(engine::Quaternion::euler(0, 180, 0));
    }
}

std::shared_ptr<SlotInventory> GameManager::AddItem(BaseItem* item, int quantity, const IExtendData* data,
                                                    std::string_view placement) {
    if (!item) {
        engine::Log::warning("GameManager: an add without an item is skipped (" + std::string(placement) + ")");
        return nullptr;
    }
    ::GlobalVariables* variables = hub();
    Inventory* inventory = variables ? variables->MainGameInventory() : nullptr;
    if (!inventory) {
        engine::Log::error("GameManager: no save record; " + item->ID + " not added (" + std::string(placement) + ")");
        return nullptr;
    }
    // Opened after the checks, so a refused add neither saves nor announces. A call made inside a
    // claim joins that claim's scope.
    ChangeScope change;
    const char* currency = item->ID == "Coin" ? "Coin" : item->ID == "Gem" ? "Gem" : nullptr;
    // Held as long long so that the differences below cannot overflow an int.
    const long long before = inventory->GetQuantity(item);
    std::shared_ptr<SlotInventory> slot = inventory->AddItem(item, quantity, data);
    // The journal gets the change that really took place. If 95 were held and a request for 10
    // leaves 100, it notes 5.
    ItemJournal::Note(item->ID, item->CategoryID(), static_cast<long long>(inventory->GetQuantity(item)) - before,
                      placement);
    // Payments and zero amounts are not reported as currency gained.
    if (currency && quantity > 0) {
        // What was stored, which may be less than asked (a refused or clamped grant).
        const long long placed = static_cast<long long>(inventory->GetQuantity(item)) - before;
        // The report waits for the scope to close, so the placement is copied into a string in
        // case the viewed text is gone by then. The currency pointer leads to a literal and stays
        // valid. The amount is capped to fit an int.
        if (placed > 0)
            change_.announcements.push_back([amount = static_cast<int>(std::min<long long>(placed, std::numeric_limits<int>::max())),
                                             where = std::string(placement), currency] {
                Ixel::Pellora::AppEventTrackerManager::Currency(amount, where, currency);
            });
    }
    return slot;
}

std::shared_ptr<SlotInventory> GameManager::AddItem(BaseItem* item, int quantity, std::string_view placement) {
    return AddItem(item, quantity, nullptr, placement);
}

std::shared_ptr<SlotInventory> GameManager::AddItem(std::string_view itemID, std::string_view categoryID, int quantity,
                                                    std::string_view placement) {
    // Resolves the ids to an item, then takes the same path as the other overloads, so scope,
    // journal and currency report apply here too.
    BaseItem* item = RPG::Scripts::Inventory::RPGUltis::GetItem(itemID, categoryID);
    if (!item) {
        engine::Log::warning("GameManager: no item \"" + std::string(itemID) + "\" (" + std::string(categoryID) +
                             "); nothing added (" + std::string(placement) + ")");
        return nullptr;
    }
    return AddItem(item, quantity, nullptr, placement);
}

void GameManager::addReward(const ItemWithQuantity& reward, std::string_view placement) {
    BaseItem* item = reward.item.get();
    if (!item) {
        engine::Log::warning("GameManager: a reward line without an item is skipped (" + std::string(placement) + ")");
        return;
    }
    // A negative quantity would take items away, so it stops before AddItem; a quantity of 0 goes
    // through.
    if (reward.quantity < 0) {
        engine::Log::warning("GameManager: a reward line of " + std::to_string(reward.quantity) + " \"" + item->ID +
                             "\" is refused; a reward never takes (" + std::string(placement) + ")");
        return;
    }
    // Rewards arrive at level 1 with the rank of their line. The data lives on the stack and is
    // lent to AddItem for the length of the call.
    ItemInstance data;
    data.levelItem = 1;
    data.rank = reward.rank;
    AddItem(item, reward.quantity, &data, placement);
}

void GameManager::ChangeRecord(const std::function<void()>& change) {
    // If the change throws, the scope still closes, so whatever was altered by then is announced
    // and saved.
    ChangeScope scope(true);
    change();
}

void GameManager::announceRecord() {
    ::GlobalVariables* variables = hub();
    // Raises on the hub's variable; while saving is attached to it, this is also what writes the
    // record.
    if (GameDataVariable* data = variables ? variables->gameDataVariable.get() : nullptr) data->RaiseChanged();
}

void GameManager::ClaimReward(const ItemWithQuantity& reward, std::string_view placement) {
    // The record is announced even when the line is skipped or refused.
    ChangeScope claim(true);
    addReward(reward, placement);
}

void GameManager::ClaimReward(const std::vector<ItemWithQuantity>& rewards, std::string_view placement) {
    // One scope around the whole list: three lines lead to one save, and their inventory events
    // follow it together. An empty list still raises the record's change once.
    ChangeScope claim(true);
    for (const auto& reward : rewards) addReward(reward, placement);
}

// Lists the configured references; run-time state such as live_, saving_ and chests_ stays out.
void GameManager::describe(engine::FieldList<GameManager>& f) {
    f.field("LevelData", &GameManager::LevelData);
    f.field("CategoryCollection", &GameManager::CategoryCollection);
    f.field("gameDatabase", &GameManager::gameDatabase);
    f.field("GlobalVariables", &GameManager::GlobalVariables);
    f.field("GameConfig", &GameManager::GameConfig);
    f.field("gameDataVariable", &GameManager::gameDataVariable);
    f.field("chooseCharacter", &GameManager::chooseCharacter);
    f.field("selectCharacter", &GameManager::selectCharacter);
    f.field("mainGameInventory", &GameManager::mainGameInventory);
    f.field("currentChapter", &GameManager::currentChapter);
    f.field("currentSelectChapter", &GameManager::currentSelectChapter);
    f.field("currentWave", &GameManager::currentWave);
    f.field("countChestS", &GameManager::countChestS);
    f.field("countChestGold", &GameManager::countChestGold);
    f.field("arrayModel", &GameManager::arrayModel);
}

ENGINE_KIND(GameManager);

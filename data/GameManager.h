#pragma once
// The process-wide keeper of the player's progress. At start it restores the clock offset
// and the chest counters, loads the save record "MainGame" (or, for a new player, a deep
// copy of the configured starting record), prepares the main inventory, sets the current
// chapter and the selected hero, and attaches the listeners that keep the record saved:
// the record is written whole on every change notification of the save-record variable and
// on every change of the main inventory, and every main-inventory change is passed on to
// the event bus. AddItem and ClaimReward are the common path of grants and payments, with a
// placement that analytics receive for coin and gem grants.
//
// Start-up, in this order (only for the first manager; a later copy does nothing and
// removes its object, so the live record is never replaced by a reload):
//   the instance is claimed; "AdditionTime1" becomes the clock offset (written back);
//   countChestS and countChestGold take "CountChestS" and "CountChestGold" silently; the
//   record is loaded into the hub's save-record variable through its notifying setter;
//   the main inventory is prepared (Inventory::Init); currentChapter and then
//   currentSelectChapter are set to the record's BestZone (notifying); the frame-rate
//   target becomes 300; an empty selectCharacter takes the record's choice, else the first
//   hero's id (none in a save without heroes), and chooseCharacter takes selectCharacter's
//   value (both silently); then, in order: currentWave -> ChangeWave, mainGameInventory's
//   value = the record's main inventory (notifying), selectCharacter -> SelectCharacter,
//   the save-record variable -> SaveGame, the shared inventory channel ->
//   OnInventoryChangeEvent. While enabled, the chest counters are written when they change.
//   Disabling removes every listener; enabling again puts them back.
//
// There is one save-record variable: the hub's (GlobalVariables::gameDataVariable). The
// manager's own field only names it; when it names another asset a warning says so and the
// hub's is used. A stored record that no longer reads is kept aside by the store (logged)
// and the game starts from the configured record.
//
// A grant, payment or claim is one step: the inventory changes (every stack of it), then the
// record is saved once, then the change is announced (bus events, one per changed stack, and
// the currency report), all before the call returns. A listener that throws is logged by the
// signal or bus and cuts nothing short. Saving is synchronous and never throws: a failed
// write is logged.

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "data/CategoryCollection.h"
#include "data/GameConfig.h"
#include "data/GameDataVariable.h"
#include "data/GameDatabase.h"
#include "data/GlobalVariables.h"
#include "data/inventory/BaseItem.h"
#include "data/inventory/BehaviorInventoryEvent.h"
#include "data/inventory/IExtendData.h"
#include "data/inventory/ItemWithQuantity.h"
#include "data/inventory/SlotInventory.h"
#include "engine/scene/SceneObject.h"
#include "engine/state/SharedVariable.h"
#include "framework/PersistentSingleton.h"

class InventoryVariable;
namespace Trovek {
class LevelData;
}

class GameManager : public PersistentSingleton<GameManager> {
public:
    static constexpr int FrameRateTarget = 300;

    // Held so that these assets load with the manager.
    engine::Ref<Trovek::LevelData> LevelData;
    engine::Ref<::CategoryCollection> CategoryCollection;
    engine::Ref<::GameDatabase> gameDatabase;
    engine::Ref<::GlobalVariables> GlobalVariables;
    engine::Ref<::GameConfig> GameConfig;
    // Names the hub's save-record variable (see above).
    engine::Ref<GameDataVariable> gameDataVariable;
    // Hero shown by the hero screens; hero in use (mirrored into the record).
    engine::Ref<engine::SharedVariable<std::string>> chooseCharacter;
    engine::Ref<engine::SharedVariable<std::string>> selectCharacter;
    // Points at the record's main inventory once started.
    engine::Ref<InventoryVariable> mainGameInventory;
    engine::Ref<engine::SharedVariable<int>> currentChapter;
    engine::Ref<engine::SharedVariable<int>> currentSelectChapter;
    engine::Ref<engine::SharedVariable<int>> currentWave;
    // Super-chest and gold-chest opening counters (the chest rules count in these).
    engine::Ref<engine::SharedVariable<int>> countChestS;
    engine::Ref<engine::SharedVariable<int>> countChestGold;
    // Input of the editing tool Generate.
    std::vector<engine::Ref<engine::SceneObject>> arrayModel;

    // Adds to the main game inventory (a negative quantity pays) and returns the stack
    // Inventory::AddItem returned. The change is saved once and then passed on to the bus by
    // the manager's inventory listener. A positive grant of the item "Coin" or "Gem" (by id) is
    // reported to analytics for the amount actually stored. Without an item, or without a
    // save record, nothing happens (logged) and the result is null.
    static std::shared_ptr<SlotInventory> AddItem(RPG::Scripts::Inventory::BaseItem* item, int quantity,
                                                  const IExtendData* data, std::string_view placement);
    static std::shared_ptr<SlotInventory> AddItem(RPG::Scripts::Inventory::BaseItem* item, int quantity,
                                                  std::string_view placement);
    // By the database's item of that id and category; an unknown item is logged, null.
    static std::shared_ptr<SlotInventory> AddItem(std::string_view itemID, std::string_view categoryID, int quantity,
                                                  std::string_view placement);

    // Adds each reward line (with new per-stack data at level 1 carrying the line's rank, used
    // when the line opens a stack) and then announces the record change once, which saves;
    // the bus events of the lines follow. A line without an item, or with a negative quantity
    // (a reward never takes), is skipped with a log line.
    static void ClaimReward(const ItemWithQuantity& reward, std::string_view placement);
    static void ClaimReward(const std::vector<ItemWithQuantity>& rewards, std::string_view placement);

    // Runs a change of the record (flags, levels, inventory changes) as one step: when it
    // ends the record is announced once, which saves it, then the inventory changes made in
    // it are raised on the bus.
    static void ChangeRecord(const std::function<void()>& change);

    // Writes the hub's record under "MainGame"; nothing while record saves are held.
    void SaveGame();
    // Held while a purchase is in progress (heroes/PurchaseSave.h): the purchase then writes
    // the record together with its own keys, in one batch of the store.
    static void HoldRecordSaves(bool hold) { holdSaves_ = hold; }
    static bool RecordSavesHeld() { return holdSaves_; }
    // The record's selectCharacter follows selectCharacter; a change is saved.
    void SelectCharacter();
    // While the chapter chosen for play is the current chapter, the record's BestWave rises
    // to currentWave - 1 when that is higher; a change is saved.
    void ChangeWave();
    // A change of the record's main inventory is saved, then raised on the event bus; other
    // inventories are left alone.
    void OnInventoryChangeEvent(const BehaviorInventoryEvent& e);
    void OpenChestS();
    void OpenChestGold();
    // Editing tool: each object of arrayModel is put under a new object of its name at its
    // position and turned 180 degrees about the vertical axis.
    void Generate();

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    static void describe(engine::FieldList<GameManager>& f);

private:
    // The grant, payment or claim in progress (calls nest; the outermost one finishes it).
    struct Change {
        int depth = 0;
        bool claim = false;  // the record's own announcement saves it
        engine::Ref<GameManager> saver;  // the manager that heard the main inventory change
        std::vector<std::function<void()>> announcements;
    };
    class ChangeScope;
    static Change change_;
    inline static bool holdSaves_ = false;

    static ::GlobalVariables* hub();
    static void addReward(const ItemWithQuantity& reward, std::string_view placement);
    static void announceRecord();
    GameDataVariable* record() const;
    void chooseHero(const GameData& data);
    void attachSaving();
    void detachSaving();

    // The save-record variable this manager loaded and saves; absent for a duplicate.
    engine::Ref<GameDataVariable> live_;
    bool saving_ = false;
    bool chests_ = false;
};

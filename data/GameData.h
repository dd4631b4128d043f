#pragma once
// The player's whole progress, saved whole under "MainGame". One record lives for the whole
// run inside the save-record variable; everything changes it in place and announces the
// change on that variable, which saves it.
//
// Every field is saved under its name, in this order. A field missing from a stored record
// keeps the value below; Normalize() then repairs what an older or edited record may hold
// (an inventory stored as null, chapter records with another number of chest steps).
//
// Not copyable (copying would leave two records sharing inventories): take a deep copy
// (engine::deepCopy) for a record of its own.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/CharacterInstanceSave.h"
#include "data/GAME_FEATURE.h"
#include "data/PendingReward.h"
#include "data/ZoneInfoSave.h"
#include "data/inventory/Inventory.h"
#include "data/inventory/SlotInventory.h"
#include "engine/core/DateTime.h"
#include "engine/data/Fields.h"

class GameData {
public:
    ::ZoneInfoSave ZoneInfoSave;
    // The best chapter not yet cleared, counted from 1 (the configured starting record says 1).
    int BestZone = 0;
    // The best wave reached in chapter BestZone.
    int BestWave = 0;
    // Id of the selected hero; empty for none.
    std::string selectCharacter;
    float exp = 0;
    // One record per unlocked hero.
    std::vector<CharacterInstanceSave> characterInventory;
    std::shared_ptr<Inventory> mainGameInventory = std::make_shared<Inventory>();
    // Upgrade level per equipment slot category id (absent: level 1).
    std::map<std::string, int> levelSlotUpgrade;
    engine::DateTime lastTimeEnergy;
    // Unlocked features whose unlock presentation has not been shown yet, in unlock order.
    std::vector<GAME_FEATURE> WaittingIntroFeature;
    // Idle rewards gathered and not yet claimed.
    std::vector<SlotInventory> spawnedReward;
    int levelTalent = 1;
    // Kept in the layout; nothing reads or writes it.
    std::map<int, bool> rewardDailyLong;
    // Rewards raised on the reward popup and not yet claimed, oldest first.
    std::vector<PendingReward> pendingRewards;

    GameData();
    ~GameData();
    GameData(GameData&&) noexcept;
    GameData& operator=(GameData&&) noexcept;
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    // Appends a feature not yet unlocked to the unlocked list and to the waiting list.
    void AddFeature(GAME_FEATURE feature);
    bool IsFeatureUnlocked(GAME_FEATURE feature) const;

    // "Coin" of "Currency" in the main inventory; the setter overwrites the first stack (or
    // adds one) and announces the change (see Inventory::SetQuantity).
    int Coin() const;
    void Coin(int value);

    void Normalize();

    static void describe(engine::FieldList<GameData>& f);

private:
    std::vector<GAME_FEATURE> UnlockedFeatures;
};

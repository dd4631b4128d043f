#pragma once
// What the result popups share: the battle's mode and chapter as the analytics name them, the
// leave for home 1500 ms of wall-clock time after a claim, and the mine loot's grant.

#include <memory>
#include <string>
#include <vector>

#include "battle/BossInfoSave.h"
#include "data/BattleMode.h"
#include "data/inventory/ItemWithQuantity.h"

namespace engine {
class Component;
}

namespace Trovek {

class BattleResult {
public:
    static constexpr float LeaveDelay = 1.5f;  // wall clock
    static constexpr const char* HomeScene = "HomeScene";

    static BattleMode Mode();
    // The mode's name for analytics ("Normal", "Boss", "Mine").
    static std::string ModeName();
    static int Chapter();
    // The home scene alone, through the loading overlay when there is one.
    static void LoadHome();
    // LoadHome 1500 ms of wall-clock time from now; dropped with the component.
    static void Transition(engine::Component& owner);
    // One line per stack of the mine loot, by item and quantity, once the coins still flying
    // to the HUD have joined it.
    static std::vector<std::shared_ptr<ItemWithQuantity>> MineLootLines();
    // Adds every stack of the mine loot (coins still flying to the HUD included) to the save's
    // main inventory, then empties the loot, so a second call grants nothing.
    static void ClaimMine();
    // The database's item of that id in category "Currency"; null when the content lacks it.
    static RPG::Scripts::Inventory::BaseItem* Currency(const char* id);
    // Grants the lines (the shared lines' present quantities) with the placement.
    static void Grant(const std::vector<std::shared_ptr<ItemWithQuantity>>& lines, const char* placement);
    // The stored record of the running duel's variant with this battle's boss damage added
    // (clamped); the caller saves it.
    static BossInfoSave DuelRecordWithDamage();
    // The time scale the battle runs at: the battle speed factor.
    static void ResumeBattleSpeed();
};

}  // namespace Trovek

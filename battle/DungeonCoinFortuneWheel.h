#pragma once
// The mine's fortune wheel between waves: one reward view and one wheel slice per prize of the
// mine configuration (chance = the prize's rate), shown when the battle's fortune chest opens.
// The player spins it with the wheel's start button; the prize drawn is offered in the reward
// popup ("Mine Reward") without a grant placement: nothing of it is saved, and its claim adds
// the lines to the mine loot, closes the wheel's panel and shows the weapon chest (the battle
// goes on). The loot reaches the player's inventory only through the battle's result.
//
// A prize that is an item package is opened its quantity times, equal items merged into one
// line (a quantity of 0 offers an empty list, whose claim still goes on). One prize per
// showing: the start button is off from the spin until the wheel is shown again. Without a
// reward popup the claim runs at once (logged), so the battle never stalls on it.

#include <memory>
#include <vector>

#include "data/inventory/ItemWithQuantity.h"
#include "engine/data/Fields.h"
#include "engine/state/SharedEvent.h"
#include "framework/ui/BaseBox.h"
// The wheel shows its prizes in the shared reward cells of the reward lists.
#include "heroes/ItemRewardUI.h"

class SpinWheel;
class UIElement;

namespace Trovek {

class DungeonMineConfig;
struct DungeonCoinFortuneReward;

class DungeonCoinFortuneWheel : public BaseBox<ItemRewardUI, std::shared_ptr<ItemWithQuantity>> {
public:
    static constexpr const char* Title = "Mine Reward";

    engine::Ref<DungeonMineConfig> config;
    engine::Ref<SpinWheel> wheelManager;
    // The battle's fortune event (the fortune chest opened).
    engine::Ref<engine::SharedEvent<>> rollFortune;

    // Shows the wheel's panel, ready for one spin.
    void Show();
    void FinishSpin(int index);
    // What the claim of a prize does: the lines join the mine loot, the panel closes and the
    // weapon chest shows.
    void ClaimPrize(const std::vector<ItemWithQuantity>& lines);
    // The lines a slice pays.
    static std::vector<ItemWithQuantity> Prize(const DungeonCoinFortuneReward& entry);

    // A prize was drawn and waits for its claim.
    bool PrizeOffered() const { return offered_; }

    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onDestroy() override;

    static void describe(engine::FieldList<DungeonCoinFortuneWheel>& f);

    // The wheel's panel: the first UIElement of its object or children.
    UIElement* Panel();

private:
    DungeonMineConfig* Config() const;
    void SetStartButton(bool on);

    bool built_ = false;
    bool offered_ = false;
};

}  // namespace Trovek

#pragma once
// A weapon board on an overlay canvas, built the way the battle scene holds it, over the
// game's content (weapons, slot pieces, open cells, rates) and a battle hero's record whose
// inventory is the battle inventory. Pointer helpers take board points (the grid's frame).

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "battle/InteractableObjectManager.h"
#include "battle/RewardAdsEvent.h"
#include "battle/SlotHandler.h"
#include "battle/SlotManager.h"
#include "battle/SlotUI.h"
#include "battle/WeaponUI.h"
#include "battle/WeaponUIHandler.h"
#include "data/GlobalVariables.h"
#include "engine/core/EventBus.h"
#include "support/WorldTest.h"

namespace board_test {

using Sabrel::UI::Battle::WeaponConfig;
using Sabrel::UI::Battle::WeaponUI;

// Answers every RewardAdsEvent: keeps it, and runs its success or cancel when told to.
class RewardPrompt : public engine::IBusListener<Trovek::RewardAdsEvent> {
public:
    RewardPrompt() { engine::EventBus::Subscribe<Trovek::RewardAdsEvent>(this); }
    ~RewardPrompt() override { engine::EventBus::Unsubscribe<Trovek::RewardAdsEvent>(this); }
    RewardPrompt(const RewardPrompt&) = delete;
    RewardPrompt& operator=(const RewardPrompt&) = delete;
    void OnBusEvent(const Trovek::RewardAdsEvent& e) override { requests.push_back(e); }
    std::vector<Trovek::RewardAdsEvent> requests;
};

class BoardTest : public testing_support::WorldTest {
protected:
    void SetUp() override;
    void TearDown() override;

    GlobalVariables& hub() const { return *hub_; }
    Inventory& inventory() const;
    Trovek::InteractableObjectManager& board() const { return *board_; }
    Trovek::SlotManager& grid() const { return *grid_; }
    Trovek::WeaponUIHandler& weapons() const { return *weapons_; }
    WeaponConfig& weapon(const std::string& id) const;

    // Starts the board (the starting weapon on 11 and 16) and opens the first treasure.
    void startBoard(bool openTreasure = true);
    // Frames until the row's tweens have settled.
    void settle() { stepSeconds(0.5f); }

    // A new offer of exactly that configuration in the row.
    WeaponUI& offer(const std::string& id);
    Trovek::SlotUI& slotOffer(Sabrel::UI::Battle::InteractableObjectType type,
                              Trovek::RequireRewardVideo require = Trovek::RequireRewardVideo::None);
    std::vector<WeaponUI*> weaponOffers() const;

    engine::Vector2 screenOf(const engine::Vector3& boardPoint) const;
    // Presses a piece at its centre, drags it so its centre ends at `to`, releases.
    void drag(Trovek::InteractableObject& piece, const engine::Vector3& to);
    void drag(Trovek::InteractableObject& piece, int cell);
    // Presses and releases at the piece's centre after `seconds`, moved by `pixels`.
    void tap(Trovek::InteractableObject& piece, float seconds, float pixels);

    // The equipped battle-inventory stacks whose item is a weapon configuration.
    std::vector<std::string> equippedWeapons() const;
    WeaponUI* onCell(int cell) const;
    // Every link points at a placed piece whose cells list that cell, and back.
    void expectLinksAgree() const;

private:
    GlobalVariables* hub_ = nullptr;
    Trovek::InteractableObjectManager* board_ = nullptr;
    Trovek::SlotManager* grid_ = nullptr;
    Trovek::WeaponUIHandler* weapons_ = nullptr;
    engine::SceneObject* root_ = nullptr;
};

}  // namespace board_test

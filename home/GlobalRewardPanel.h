#pragma once
// The global reward popup: every screen raises GlobalRewardEvent and this popup lists the
// lines, and grants them when the player claims. Kept outside the home root with the HUD.
//
// On GlobalRewardEvent (subscribed while enabled):
//   1. each line's rank is raised to its item's base rank when that is higher (so what is
//      shown, sorted and granted agree);
//   2. with a grant placement the lines are added to the save record's pending rewards, in
//      one write of the record (GlobalRewardEvent.h says who grants what);
//   3. the event joins onSuccessClaim, the claims waiting for the next tap;
//   4. the container shows, the title is the event's, and the list shows the lines of every
//      waiting claim merged (same item and rank added) into a list of the popup's own, in
//      descending GetWeight (lines of equal weight keep their order); the base sorting is
//      switched off.
// Claim() (the claim button): the container closes; the claims waiting now, and the cells
// shown with their screen positions (through the camera of their canvas), are taken;
// 0.02 s of real time later each taken claim in order is granted (its pending entry removed
// and its lines added through GameManager::ClaimReward in one write of the record, for
// claims with a placement) and its claimAction runs; then a ClaimRewardEvent is raised per shown cell, in
// list order, so the fly-ins start once the grants are saved. The counters those lines fly
// to hold their number through the grant, so they count up when the fly-in lands rather
// than jump at the grant. A reward raised after the tap waits for the next claim, even one
// raised by a claim action.
// At the first frame, pending rewards found in the save record (a run that ended before the
// claim) are shown again and wait for a claim, without claim actions.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/inventory/ItemWithQuantity.h"
#include "engine/core/EventBus.h"
#include "engine/data/Fields.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIElement.h"
#include "heroes/RewardPanel.h"
#include "home/GlobalRewardEvent.h"

class GameData;

class GlobalRewardPanel : public RewardPanel, public engine::IBusListener<GlobalRewardEvent> {
public:
    // One raised reward waiting for the claim.
    struct PendingClaim {
        std::function<void()> claimAction;
        std::vector<ItemWithQuantity> items;  // ranks raised
        std::optional<std::string> placement;
        int savedId = 0;  // its entry in the save record's pending rewards; 0 for none
    };

    static constexpr float ClaimDelay = 0.02f;

    engine::Ref<UIElement> container;
    engine::Ref<engine::Text> title;
    std::vector<PendingClaim> onSuccessClaim;
    // The popup's claim button: its clicks call Claim() while the popup is enabled.
    engine::Ref<engine::Button> claimButton;

    void OnBusEvent(const GlobalRewardEvent& e) override;
    void Claim();

    // 10 for "Coin", 9 for "Exp", 8 for "Gem", else the line's rank.
    static int GetWeight(const ItemWithQuantity& line);
    // Below 0 when x comes first (the higher weight).
    static int Sort(const ItemWithQuantity& x, const ItemWithQuantity& y);

    void onEnable() override;
    void onDisable() override;
    void onStart() override;

    static void describe(engine::FieldList<GlobalRewardPanel>& f);

private:
    struct Flight {
        engine::Vector3 position;
        ItemWithQuantity reward;
    };

    void show(const std::string& heading);
    void grant(std::vector<PendingClaim> claims, std::vector<Flight> flights);
    static GameData* record();
    static void announceRecord();
};

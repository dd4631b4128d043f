#pragma once
// The victory popup: opens on the last wave's EndWaveEvent, once per battle and never after
// the fail result opened (a revive offer still open is closed without charge). A normal
// victory records the first clear of the best chapter, refunds the energy deposit (never
// above 30) and lists the base reward (140 to 159 of the scene's item), 100 "Exp" on a first
// clear and 1 "SlotItem" while the new best chapter is 8 or less. A duel or mine victory moves
// no chapter progress and refunds nothing; it lists the mine loot, and the mine grants it at
// once and, after its next level (not a replay), moves to the level after (MineProgress::Win). Every mode resets the lose streak.
//
// Claim grants once; ClaimX2 asks for a video first and keeps the popup open until it has
// been watched, doubling the base line (a video not ready or closed early leaves both
// claims there; a success arriving after a claim does nothing). 1500 ms of wall clock after
// the claim the game goes home.

#include <memory>
#include <vector>

#include "battle/EndWaveEvent.h"
#include "data/inventory/ItemWithQuantity.h"
#include "engine/core/EventBus.h"
#include "engine/data/Fields.h"
#include "engine/scene/Component.h"

class RewardPanel;
class UIElement;

namespace engine {
class Button;
}

namespace Trovek {

class PopupVictory : public engine::Component, public engine::IBusListener<EndWaveEvent> {
public:
    static constexpr int EnergyCap = 30;

    // ---- Set in the scene ----
    engine::Ref<UIElement> content;
    engine::Ref<::RewardPanel> rewardPanel;
    engine::Ref<engine::SceneObject> blockTouch;
    ItemWithQuantity reward;
    // Buttons bound to Claim and ClaimX2 when the popup is created.
    engine::Ref<engine::Button> claimButton;
    engine::Ref<engine::Button> claimX2Button;

    // ---- Run time ----
    float factorReward = 1;
    // The lines shown and granted; in a normal battle the first is the base line.
    std::vector<std::shared_ptr<ItemWithQuantity>> rewards;

    void Show();
    void Claim();
    void ClaimX2();
    bool Shown() const { return shown_; }
    bool Claimed() const { return claimed_; }

    // The refund: below the cap the deposit is added up to the cap; at or above it energy
    // stays. The deposit is spent either way.
    static int RefundEnergy(int energy, int deposit);

    void OnBusEvent(const EndWaveEvent& e) override;
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    static void describe(engine::FieldList<PopupVictory>& f);

private:
    void ClaimStep();

    bool shown_ = false;
    bool claimed_ = false;
    bool normal_ = true;
    std::shared_ptr<ItemWithQuantity> baseLine_;
};

}  // namespace Trovek

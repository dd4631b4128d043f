#pragma once
// One chapter-chest widget (chest index 0 to 2 of a chapter). It shows the first chapter, up
// to the best one, that still holds a chest to claim, the chest's reward lines, the label
// "chapter-wave" and one of the states "Claimed", "NotEnough" (the best wave of the best
// chapter is below the chest's wave) or "Normal".
//
// OpenChest works only in the state "Normal": it sets the chest's claimed flag and raises the
// reward popup with placement "ChestReward", so the flag and the popup's pending lines are
// one write of the record and a second tap finds the chest claimed. The popup grants the
// lines on the claim; the claim action then raises ClaimChestEvent, on which every
// chapter-chest widget redraws. A button on the widget's object presses OpenChest.

#include <string>
#include <vector>

#include "data/inventory/ItemWithQuantity.h"
#include "engine/core/EventBus.h"
#include "engine/scene/Component.h"
#include "engine/state/SharedVariable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/VisualStateMachine.h"
#include "heroes/OpenTreasureEvent.h"
#include "heroes/RewardPanel.h"

class ChestRewardChapter : public engine::Component, public engine::IBusListener<ClaimChestEvent> {
public:
    engine::Ref<engine::VisualStateMachine> fsm;
    engine::Ref<engine::SharedVariable<int>> currentBestChapter;
    engine::Ref<engine::Image> icon;
    engine::Ref<RewardPanel> rewardPanel;
    engine::Ref<engine::Text> labelLevel;
    int indexReward = 0;
    int currentChapter = 1;

    void UpdateView();
    void OpenChest();
    void OnBusEvent(const ClaimChestEvent& e) override;

    // What UpdateView decided last: "Claimed", "NotEnough" or "Normal".
    const std::string& State() const { return state_; }
    int LevelClaim() const { return levelClaim_; }
    // The chest's lines for the shown chapter (zero lines kept).
    std::vector<ItemWithQuantity> Rewards() const;

    void onEnable() override;
    void onDisable() override;

    static void describe(engine::FieldList<ChestRewardChapter>& f);

private:
    std::string state_;
    int levelClaim_ = 0;
};

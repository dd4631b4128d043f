#pragma once
// One pack of the endless chain's screen, at position Index (0 to 2) of the group shown: its
// rewards, the price "FREE", a lock while an earlier pack of the group is unclaimed, and the
// claim button, which can be pressed from the next pack to claim on (claimed packs cannot).
// While enabled it follows every change of currentClaim. The claim button asks the screen
// (the list view that bound the cell) to claim it.

#include <memory>

#include "engine/scene/SceneObject.h"
#include "engine/state/SharedVariable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseItem.h"
#include "heroes/RewardPanel.h"
#include "home/EndlessTreasureData.h"

class EndlessPackUI : public VeltEngine::UI::BaseItem<std::shared_ptr<EndlessPack>> {
public:
    static constexpr const char* PriceText = "FREE";

    engine::Ref<RewardPanel> reward;
    engine::Ref<engine::Text> price;
    engine::Ref<engine::SceneObject> lockIcon;
    engine::Ref<engine::SharedVariable<int>> currentClaim;
    engine::Ref<engine::Button> btnClaim;

    void setData(std::shared_ptr<EndlessPack> data) override;
    // The lock and the button for the current claim position; nothing without data.
    void UpdateView();
    bool Locked() const;
    void Claim();

    void onEnable() override;
    void onDisable() override;

    static void describe(engine::FieldList<EndlessPackUI>& f);
};

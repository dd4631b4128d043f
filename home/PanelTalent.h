#pragma once
// The talent shop: the owned talents (higher rank first, then higher tier, padded with empty
// cells to reverseSlot) and the purchase of one talent step for coins at the price of
// priceUpgradeTalent at levelTalent.
//
// A purchase draws first: a tier by tierUpgradeChance, then a random talent of that tier not
// at its maximum (the only tier left is used whatever was drawn; otherwise the tier is drawn
// again, up to 1001 times). Only when that gives a talent are the coins paid, levelTalent
// raised and the talent granted, in one save; otherwise "Max level" and nothing is taken.

#include <memory>
#include <vector>

#include "data/inventory/BehaviorInventoryEvent.h"
#include "data/inventory/SlotInventory.h"
#include "engine/core/EventBus.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "heroes/TalentItem.h"
#include "home/PanelOpenCardTalent.h"

class PanelTalent : public engine::Component, public engine::IBusListener<BehaviorInventoryEvent> {
public:
    static constexpr int MaxRedraws = 1001;

    engine::Ref<PanelOpenCardTalent> panelOpenCardTalent;
    engine::Ref<engine::Text> upgradePrice;
    engine::Ref<engine::Toggle> upgradeToggle;
    int reverseSlot = 0;

    void Upgrade();
    static bool IsMaxLevel(const TalentItem& talent);
    // The talent a purchase would give (the draw of the purchase); null when none can be given.
    static TalentItem* Draw();
    double Price() const;
    void UpdatePrice();
    void ShowCategory();
    const std::vector<std::shared_ptr<SlotInventory>>& DataSource() const { return list_; }

    void OnBusEvent(const BehaviorInventoryEvent& e) override;
    void onEnable() override;
    void onDisable() override;

    static void describe(engine::FieldList<PanelTalent>& f);

private:
    std::vector<std::shared_ptr<SlotInventory>> list_;
};

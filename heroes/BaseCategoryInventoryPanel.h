#pragma once
// An equipment grid under a row of category tabs: an all-items tab, then displayCategory.
// Each time it is enabled the tabs are rebuilt and, one frame later, tab 0 is chosen through
// the tab group (which calls ChooseCategory); while enabled every inventory change on the bus
// shows the current tab again.
//
// ChooseCategory(tab): the main inventory's equipment stacks of the tab's slot category (any
// for the all-items tab) whose slot category is one of displayCategory, worn ones included,
// padded to reverseSlot, sorted by EquipmentRules::CompareInventory.
//
// A stack matches a category by its item's slot category (the stack's own category id is the
// item category, the same for all equipment).

#include <memory>
#include <vector>

#include "data/inventory/BehaviorInventoryEvent.h"
#include "engine/core/EventBus.h"
#include "heroes/BaseInventory.h"
#include "heroes/CategoryInfo.h"
#include "heroes/CategoryPanel.h"

class BaseCategoryInventoryPanel : public BaseInventory, public engine::IBusListener<BehaviorInventoryEvent> {
public:
    engine::Ref<CategoryPanel> categoryPanel;
    std::vector<CategoryInfo> displayCategory;
    int TabIndex = 0;

    void OnBusEvent(const BehaviorInventoryEvent& e) override;
    virtual void ChooseCategory(int tabIndex);
    void Reload() { ChooseCategory(TabIndex); }

    // The datum of active tab view `tabIndex`; null outside the row.
    std::shared_ptr<CategoryInfo> Tab(int tabIndex) const;
    // The stack's item is equipment of the tab's slot category, listed by displayCategory.
    bool Listed(const SlotInventory& slot, const CategoryInfo& tab) const;

    void onEnable() override;
    void onDisable() override;

    static void describe(engine::FieldList<BaseCategoryInventoryPanel>& f);

protected:
    // Builds the tab row and schedules the choice of tab 0 for a later frame.
    void BuildTabs();
    void ResetTab();
};

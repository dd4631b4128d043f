/*
 * Enabling the panel hands displayCategory to the tab row along with a callback, and a tab choice
 * comes back through that callback to filter, pad and sort the main inventory's stacks. TabIndex
 * keeps the last choice, which a bus event replays through Reload. The row has to be built before
 * ResetTab runs, because the group and Tab both work from the views BuildTabs made.
 */
#include "heroes/BaseCategoryInventoryPanel.h"

#include "data/TrovekUtility.h"
#include "data/inventory/CharacterEquipmentItem.h"
#include "engine/data/Kinds.h"
#include "framework/ui/VeltGroupTabUI.h"
#include "heroes/EquipmentRules.h"
#include "heroes/TutorialObject.h"

void BaseCategoryInventoryPanel::onEnable() {
    BaseInventory::onEnable();
    BuildTabs();
    engine::EventBus::Subscribe<BehaviorInventoryEvent>(this);
}

void BaseCategoryInventoryPanel::onDisable() {
    engine::EventBus::Unsubscribe<BehaviorInventoryEvent>(this);
    // Drops a ResetTab still waiting from onEnable, so a panel closed again at once does not
    // choose a tab while disabled.
    cancelInvoke("ResetTab");
}

void BaseCategoryInventoryPanel::BuildTabs() {
    CategoryPanel* panel = categoryPanel.get();
    if (!panel) return;
    // Passing this as owner lets a rebuild on the next enable replace the earlier callback instead
    // of adding a second one.
    panel->BuildTabs(displayCategory, this, [this](int tab) { ChooseCategory(tab); });
    // Zero delay: a later frame, once the tab views are laid out.
    invoke("ResetTab", 0.0f, [this] { ResetTab(); });
}

void BaseCategoryInventoryPanel::ResetTab() {
    auto* group = categoryPanel ? categoryPanel->getComponent<VeltGroupTabUI>() : nullptr;
    // Without a group, or with an empty one, no tab could report a choice, so the list is filled
    // directly.
    if (group && !group->groupTab.empty()) group->changeTab(0, true, false);
    else ChooseCategory(0);
    if (TrovekUtility::TutorialKey() != "Equipment" || TrovekUtility::TutorialStep() != 1) return;
    const std::vector<engine::ListItemView*> views = items();
    if (views.empty()) return;
    engine::SceneObject& first = views.front()->sceneObject();
    TutorialObject* marker = first.getComponent<TutorialObject>();
    // A cell that got its marker on an earlier reset keeps it and only has its fields set again.
    if (!marker) marker = &first.addComponent<TutorialObject>();
    marker->step = 2;
    marker->key = "Equipment";
    marker->tutorialObject = &first;
    marker->parentFocus = &first;
    // Off and on again, so the marker checks itself with its new step.
    first.setActive(false);
    first.setActive(true);
}

std::shared_ptr<CategoryInfo> BaseCategoryInventoryPanel::Tab(int tabIndex) const {
    return categoryPanel ? categoryPanel->Tab(tabIndex) : nullptr;
}

bool BaseCategoryInventoryPanel::Listed(const SlotInventory& slot, const CategoryInfo& tab) const {
    const auto* item = slot.GetItem<CharacterEquipmentItem>();
    if (!item || !item->categorySlot) return false;
    const std::string& slotCategory = item->categorySlot->ID;
    // The all-items tab skips only this test. A stack of a slot category missing from
    // displayCategory still fails the loop below, so that tab shows the union of the listed
    // categories, not the whole inventory.
    if (!tab.IsAll && (!tab.categoryItem || tab.categoryItem->ID != slotCategory)) return false;
    for (const CategoryInfo& info : displayCategory)
        if (info.categoryItem && info.categoryItem->ID == slotCategory) return true;
    return false;
}

void BaseCategoryInventoryPanel::ChooseCategory(int tabIndex) {
    std::shared_ptr<CategoryInfo> tab = Tab(tabIndex);
    std::vector<std::shared_ptr<SlotInventory>> shown;
    if (Inventory* inventory = ShownInventory(); inventory && tab)
        for (const auto& slot : inventory->slots)
            if (slot && Listed(*slot, *tab)) shown.push_back(slot);
    // An index outside the row gives a null tab and so nothing but padding. Padding goes in before
    // the sort, so the comparison also receives empty stacks.
    Pad(shown);
    setData(shown);
    sortComparison([](const std::shared_ptr<SlotInventory>& x, const std::shared_ptr<SlotInventory>& y) {
        // The three-way result becomes a strict less-than: a negative value puts x first, and a
        // tie answers false both ways round.
        return EquipmentRules::CompareInventory(x, y) < 0;
    });
    TabIndex = tabIndex;
}

void BaseCategoryInventoryPanel::OnBusEvent(const BehaviorInventoryEvent& e) {
    (void)e;
    Reload();
}

void BaseCategoryInventoryPanel::describe(engine::FieldList<BaseCategoryInventoryPanel>& f) {
    f.base<BaseInventory>();
    f.field("categoryPanel", &BaseCategoryInventoryPanel::categoryPanel);
    f.field("displayCategory", &BaseCategoryInventoryPanel::displayCategory);
    f.field("TabIndex", &BaseCategoryInventoryPanel::TabIndex);
}

ENGINE_KIND(BaseCategoryInventoryPanel);

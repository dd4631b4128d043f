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
    cancelInvoke("ResetTab");
}

void BaseCategoryInventoryPanel::BuildTabs() {
    CategoryPanel* panel = categoryPanel.get();
    if (!panel) return;
    std::vector<std::shared_ptr<CategoryInfo>> tabs;
    auto all = std::make_shared<CategoryInfo>();
    all->IsAll = true;
    tabs.push_back(all);
    for (const CategoryInfo& info : displayCategory) tabs.push_back(std::make_shared<CategoryInfo>(info));
    panel->DataSource(tabs);
    if (auto* group = panel->getComponent<VeltGroupTabUI>()) {
        group->groupTab.clear();
        for (InventoryCategoryUI* view : panel->GetItemsActive())
            if (auto* tab = view->getComponent<VeltTabUI>()) group->groupTab.emplace_back(tab);
        group->reloadTabs();
        group->onChooseIndex.remove(this, &BaseCategoryInventoryPanel::ChooseCategory);
        group->onChooseIndex.add(this, &BaseCategoryInventoryPanel::ChooseCategory);
    }
    // Zero delay: a later frame, once the tab views are laid out.
    invoke("ResetTab", 0.0f, [this] { ResetTab(); });
}

void BaseCategoryInventoryPanel::ResetTab() {
    auto* group = categoryPanel ? categoryPanel->getComponent<VeltGroupTabUI>() : nullptr;
    if (group && !group->groupTab.empty()) group->changeTab(0, true, false);
    else ChooseCategory(0);
    if (TrovekUtility::TutorialKey() != "Equipment" || TrovekUtility::TutorialStep() != 1) return;
    const std::vector<engine::ListItemView*> views = items();
    if (views.empty()) return;
    engine::SceneObject& first = views.front()->sceneObject();
    TutorialObject* marker = first.getComponent<TutorialObject>();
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
    if (!categoryPanel || tabIndex < 0) return nullptr;
    const std::vector<InventoryCategoryUI*> views = categoryPanel->GetItemsActive();
    if (static_cast<size_t>(tabIndex) >= views.size()) return nullptr;
    return views[static_cast<size_t>(tabIndex)]->Data();
}

bool BaseCategoryInventoryPanel::Listed(const SlotInventory& slot, const CategoryInfo& tab) const {
    const auto* item = slot.GetItem<CharacterEquipmentItem>();
    if (!item || !item->categorySlot) return false;
    const std::string& slotCategory = item->categorySlot->ID;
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
    Pad(shown);
    setData(shown);
    sortComparison([](const std::shared_ptr<SlotInventory>& x, const std::shared_ptr<SlotInventory>& y) {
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

/*
 * Turns a category list into tab views and ties them to the tab group on the same object. The
 * group's index and Tab both count active views in the same order, so each view needs a VeltTabUI
 * for the two to agree.
 */
#include "heroes/CategoryPanel.h"

#include "engine/data/Kinds.h"
#include "framework/ui/VeltGroupTabUI.h"

VeltGroupTabUI* CategoryPanel::Group() const { return getComponent<VeltGroupTabUI>(); }

void CategoryPanel::BuildTabs(const std::vector<CategoryInfo>& display, const void* owner,
                              std::function<void(int)> choose) {
    std::vector<std::shared_ptr<CategoryInfo>> tabs;
    auto all = std::make_shared<CategoryInfo>();
    all->IsAll = true;
    // The all-items tab takes index 0, so display[1] becomes tab 2.
    tabs.push_back(all);
    for (const CategoryInfo& info : display) tabs.push_back(std::make_shared<CategoryInfo>(info));
    DataSource(tabs);
    if (VeltGroupTabUI* group = Group()) {
        group->groupTab.clear();
        for (InventoryCategoryUI* view : GetItemsActive())
            if (auto* tab = view->getComponent<VeltTabUI>()) group->groupTab.emplace_back(tab);
        // Runs after the refill, so the group works with the new tabs.
        group->reloadTabs();
        // Removing first keeps a repeated build from calling the owner twice per choice.
        group->onChooseIndex.removeAll(owner);
        group->onChooseIndex.add(std::move(choose), owner);
    }
}

std::shared_ptr<CategoryInfo> CategoryPanel::Tab(int tabIndex) const {
    const std::vector<InventoryCategoryUI*> views = GetItemsActive();
    if (tabIndex < 0 || static_cast<size_t>(tabIndex) >= views.size()) return nullptr;
    return views[static_cast<size_t>(tabIndex)]->Data();
}

void CategoryPanel::describe(engine::FieldList<CategoryPanel>& f) {
    f.field("attachMent", &CategoryPanel::attachMent);
    f.field("itemTemplate", &CategoryPanel::itemTemplate);
    f.field("findExistData", &CategoryPanel::findExistData);
}

ENGINE_KIND(CategoryPanel);

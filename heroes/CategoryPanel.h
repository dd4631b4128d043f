#pragma once
// The tab row of an equipment list; a tab group (VeltGroupTabUI) sits on the same object.

#include <functional>
#include <memory>
#include <vector>

#include "framework/ui/BaseBox.h"
#include "heroes/InventoryCategoryUI.h"

class VeltGroupTabUI;

class CategoryPanel : public BaseBox<InventoryCategoryUI, std::shared_ptr<CategoryInfo>> {
public:
    // Shows an all-items tab then `display`, refills the tab group from the active tab views,
    // and has the group's choice call `choose` (one binding per owner).
    void BuildTabs(const std::vector<CategoryInfo>& display, const void* owner, std::function<void(int)> choose);
    // The datum of active tab view `tabIndex`; null outside the row.
    std::shared_ptr<CategoryInfo> Tab(int tabIndex) const;
    VeltGroupTabUI* Group() const;

    static void describe(engine::FieldList<CategoryPanel>& f);
};

#pragma once
// The tab row of an equipment list; a tab group (VeltGroupTabUI) sits on the same object.

#include <memory>

#include "framework/ui/BaseBox.h"
#include "heroes/InventoryCategoryUI.h"

class CategoryPanel : public BaseBox<InventoryCategoryUI, std::shared_ptr<CategoryInfo>> {
public:
    static void describe(engine::FieldList<CategoryPanel>& f);
};

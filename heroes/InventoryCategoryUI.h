#pragma once
// One tab cell: the all-items tab shows its name ("All" unless the content names it), the
// others their icon (their category's name without one).

#include <memory>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseItem.h"
#include "heroes/CategoryInfo.h"

class InventoryCategoryUI : public VeltEngine::UI::BaseItem<std::shared_ptr<CategoryInfo>> {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> nameTab;

    void setData(std::shared_ptr<CategoryInfo> info) override;

    static void describe(engine::FieldList<InventoryCategoryUI>& f);
};

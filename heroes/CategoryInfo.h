#pragma once
// One tab of an equipment list: the slot category it shows, or every item (IsAll).

#include <string>

#include "data/inventory/EquipmentCategorySlot.h"
#include "engine/data/Fields.h"
#include "engine/render/Sprite.h"

struct CategoryInfo {
    engine::Ref<EquipmentCategorySlot> categoryItem;
    std::string categoryName;          // the all-items tab's label ("All" when empty)
    engine::Ref<engine::Sprite> icon;  // optional: the category's own icon otherwise
    bool IsAll = false;

    static void describe(engine::FieldList<CategoryInfo>& f);
};

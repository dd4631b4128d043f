#include "heroes/InventoryCategoryUI.h"

#include "engine/data/Kinds.h"

void InventoryCategoryUI::setData(std::shared_ptr<CategoryInfo> info) {
    BaseItem::setData(info);
    if (!info) return;
    engine::Image* image = icon.get();
    if (info->IsAll) {
        if (engine::Text* text = nameTab.get()) text->sceneObject().setActive(true);
        if (image) image->sceneObject().setActive(false);
        return;
    }
    if (!image) return;
    engine::Sprite* sprite = info->icon.get();
    if (!sprite && info->categoryItem) sprite = info->categoryItem->Icon();
    image->sprite(sprite);
    image->sceneObject().setActive(true);
}

void InventoryCategoryUI::describe(engine::FieldList<InventoryCategoryUI>& f) {
    f.field("icon", &InventoryCategoryUI::icon);
    f.field("nameTab", &InventoryCategoryUI::nameTab);
}

void CategoryInfo::describe(engine::FieldList<CategoryInfo>& f) {
    f.field("categoryItem", &CategoryInfo::categoryItem);
    f.field("categoryName", &CategoryInfo::categoryName);
    f.field("icon", &CategoryInfo::icon);
    f.field("IsAll", &CategoryInfo::IsAll);
}

ENGINE_KIND(InventoryCategoryUI);

/*
 * Fills a tab cell from its CategoryInfo, choosing between label and icon. The all-items tab shows
 * the label alone; other tabs try the info's own icon, then the category item's, and fall back to
 * the label.
 */
#include "heroes/InventoryCategoryUI.h"

#include "engine/data/Kinds.h"

void InventoryCategoryUI::setData(std::shared_ptr<CategoryInfo> info) {
    BaseItem::setData(info);
    // Without info this method leaves the label and the image as they were.
    if (!info) return;
    engine::Image* image = icon.get();
    if (info->IsAll) {
        if (engine::Text* text = nameTab.get()) {
            text->text(info->categoryName.empty() ? std::string("All") : info->categoryName);
            text->sceneObject().setActive(true);
        }
        if (image) image->sceneObject().setActive(false);
        return;
    }
    engine::Sprite* sprite = info->icon.get();
    if (!sprite && info->categoryItem) sprite = info->categoryItem->Icon();
    // A category without an icon still reads: its name stands in.
    if (engine::Text* text = nameTab.get()) {
        if (!sprite && info->categoryItem) text->text(info->categoryItem->Name());
        // Label and image are switched in opposite directions, so a cell given another category
        // does not keep the look of the earlier one.
        text->sceneObject().setActive(!sprite);
    }
    if (!image) return;
    image->sprite(sprite);
    image->sceneObject().setActive(sprite != nullptr);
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

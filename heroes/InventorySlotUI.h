#pragma once
// One cell of the equipment grid (also the merge list's and the talent list's cell): the
// item's icon, rank frames, sub-rank marks, S marker, slot-category icon, equipped marker and
// a hint when nothing of its slot category is worn. An empty (padding) stack shows only the
// empty image. Bound by a list view (onBind draws the list's datum).

#include <memory>
#include <vector>

#include "data/inventory/SlotInventory.h"
#include "engine/data/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "framework/ui/ImageSpritePicker.h"

class InventorySlotUI : public engine::ListItemView {
public:
    engine::Ref<engine::SceneObject> content;
    engine::Ref<engine::Image> icon;
    std::vector<engine::Ref<ImageSpritePicker>> ranks;
    engine::Ref<engine::Text> levelText;  // not written
    engine::Ref<engine::Text> quantityText;
    engine::Ref<engine::SceneObject> objNotice;
    engine::Ref<engine::Image> iconSlotType;
    engine::Ref<engine::SceneObject> equipped;
    engine::Ref<engine::SceneObject> layerS;
    std::vector<engine::Ref<ImageSpritePicker>> levelRank;
    engine::Ref<engine::Image> imgEmpty;
    engine::Ref<engine::SceneObject> notifyEquip;
    std::shared_ptr<SlotInventory> Data;
    int columCount = 0;  // not read

    virtual void SetData(std::shared_ptr<SlotInventory> slot);
    // Asks for the item detail of this cell's stack.
    void SelectItem();
    void UpdateView(bool showNotice);

    void onBind() override;

    static void describe(engine::FieldList<InventorySlotUI>& f);
};

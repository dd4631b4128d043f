#pragma once
// One cell of a reward list: the item's icon, its rank frame and the amount.
//
// setData(reward): the frame (when set) shows max(item base rank, r), r being the line's rank,
// or the item's base rank while the line's rank is unset (below 0); the base rank counts 0
// without an item. The amount reads with dot grouping (12500 -> "12.500"); the icon is the
// item's icon (none without an item). A null line leaves the cell empty: no icon, no amount.

#include <memory>

#include "data/inventory/ItemWithQuantity.h"
#include "engine/data/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseItem.h"
#include "framework/ui/ImageSpritePicker.h"

class ItemRewardUI : public VeltEngine::UI::BaseItem<std::shared_ptr<ItemWithQuantity>> {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<ImageSpritePicker> frame;  // optional
    engine::Ref<engine::Text> textQuantity;

    void setData(std::shared_ptr<ItemWithQuantity> reward) override;

    // The rank frame a line shows: max(item base rank, the line's rank or, unset, the base).
    static int FrameRank(const ItemWithQuantity& reward);

    static void describe(engine::FieldList<ItemRewardUI>& f);
};

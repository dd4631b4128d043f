/*
 * Draws one reward line as icon, amount and rank frame, with FrameRank choosing the frame from the
 * line and its item.
 */
#include "heroes/ItemRewardUI.h"

#include <algorithm>

#include "engine/data/Kinds.h"
#include "framework/StringUtils.h"

// The line's rank can raise the frame but not lower it. With item rank 2, a line rank of -1 or 1
// gives 2, and 4 gives 4.
int ItemRewardUI::FrameRank(const ItemWithQuantity& reward) {
    const int base = reward.item ? reward.item->rank : 0;
    const int rank = reward.rank < 0 ? base : reward.rank;
    return std::max(base, rank);
}

void ItemRewardUI::setData(std::shared_ptr<ItemWithQuantity> reward) {
    BaseItem::setData(reward);
    // Returning here also keeps the null line from being dereferenced below.
    if (!reward) {
        if (engine::Image* image = icon.get()) image->sprite(nullptr);
        if (engine::Text* text = textQuantity.get()) text->text("");
        return;
    }
    if (ImageSpritePicker* picker = frame.get()) picker->setFrameIndex(FrameRank(*reward));
    if (engine::Text* text = textQuantity.get()) text->text(StringUtils::addDotMoney(reward->quantity));
    if (engine::Image* image = icon.get()) image->sprite(reward->item ? reward->item->Icon() : nullptr);
}

void ItemRewardUI::describe(engine::FieldList<ItemRewardUI>& f) {
    f.field("icon", &ItemRewardUI::icon);
    f.field("frame", &ItemRewardUI::frame);
    f.field("textQuantity", &ItemRewardUI::textQuantity);
}

ENGINE_KIND(ItemRewardUI);

/*
 * Fills one price line from a PriceInfo: the icon comes from its item, the text from PriceText,
 * which colours the held amount through markup inside the string.
 */
#include "heroes/PriceItemUI.h"

#include <cmath>

#include "engine/data/Kinds.h"
#include "framework/StringUtils.h"
#include "heroes/EquipmentRules.h"

std::string PriceItemUI::PriceText(const PriceInfo& info) {
    // Holding exactly the needed amount is not short: 50 of 50 stays plain, 49 of 50 turns red.
    const bool shortOf = info.existItem < info.quantity;
    return std::string(shortOf ? "<color=\"red\">" : "") + EquipmentRules::NumberText(info.existItem) +
           (shortOf ? "</color>" : "") + "/" +
           StringUtils::convertMoneyAndAddDot(static_cast<std::int64_t>(std::trunc(info.quantity)));
}

void PriceItemUI::setData(std::shared_ptr<PriceInfo> info) {
    BaseItem::setData(info);
    // A null info leaves the icon and text as they were.
    if (!info) return;
    if (engine::Image* image = icon.get()) image->sprite(info->item ? info->item->Icon() : nullptr);
    if (engine::Text* text = price.get()) text->text(PriceText(*info));
}

void PriceItemUI::describe(engine::FieldList<PriceItemUI>& f) {
    f.field("icon", &PriceItemUI::icon);
    f.field("price", &PriceItemUI::price);
    f.field("normalColor", &PriceItemUI::normalColor);
    f.field("notEnoughMoney", &PriceItemUI::notEnoughMoney);
}

ENGINE_KIND(PriceItemUI);

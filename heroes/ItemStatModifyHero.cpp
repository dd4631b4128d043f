/*
 * Draws one levelled booster line. Name and value text both come from DisplayBoosterCharacter, so
 * this row follows the same wording as other users of it; the icon comes from the booster's own
 * stat.
 */
#include "heroes/ItemStatModifyHero.h"

#include "engine/data/Kinds.h"
#include "heroes/DisplayBoosterCharacter.h"

std::string ItemStatModifyHero::GetStatName(std::string_view statID) {
    return DisplayBoosterCharacter::GetStatName(statID);
}

void ItemStatModifyHero::setData(std::shared_ptr<BoosterInfo> info) {
    BaseItem::setData(info);
    // A null line leaves the texts and icon as they were.
    if (!info) return;
    const StatSelectorModifer& booster = info->config.booster;
    const StatItem* stat = booster.statItem();
    if (engine::Text* text = levelText.get()) text->text("Lv" + std::to_string(info->level));
    if (engine::Text* text = nameStat.get()) text->text(GetStatName(booster.StatID));
    if (engine::Image* image = iconStat.get()) image->sprite(stat ? stat->Icon() : nullptr);
    // The last argument is true only when this row has no nameStat text, so the value's form
    // depends on whether the name has a place of its own.
    if (engine::Text* text = valueStat.get())
        text->text(DisplayBoosterCharacter::BoosterText(booster, info->level, nameStat.get() == nullptr));
}

void ItemStatModifyHero::describe(engine::FieldList<ItemStatModifyHero>& f) {
    f.field("levelText", &ItemStatModifyHero::levelText);
    f.field("nameStat", &ItemStatModifyHero::nameStat);
    f.field("valueStat", &ItemStatModifyHero::valueStat);
    f.field("iconStat", &ItemStatModifyHero::iconStat);
}

ENGINE_KIND(ItemStatModifyHero);

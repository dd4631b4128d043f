/*
 * Draws a before-and-after line for one bonus across a rank step. Both values go through
 * BoosterValueText at the same level, so a difference comes from the two configs and not from
 * levelling. The name lookup is shared with ItemDisplayBoosterUI, so both screens name a stat
 * alike.
 */
#include "heroes/ItemDisplayBoosterUpRank.h"

#include "engine/data/Kinds.h"
#include "heroes/ItemDisplayBoosterUI.h"

void ItemDisplayBoosterUpRank::setData(std::shared_ptr<BoosterUpRankInfo> info) {
    BaseItem::setData(info);
    if (!info) return;
    const StatSelectorModifer& booster = info->config.booster;
    const StatItem* stat = booster.statItem();
    if (engine::Image* image = iconStat.get()) image->sprite(stat ? stat->Icon() : nullptr);
    if (engine::Text* text = valueNow.get()) text->text(BoosterValueText(booster, info->level));
    // A bonus with no previous config is new at this rank: it shows "0" as the old value and turns
    // the new marker on. A step from 0.05 to 0.08 on a percent stat reads "+5%" and "+8%".
    if (engine::Text* text = valuePrevious.get())
        text->text(info->previousConfig ? BoosterValueText(info->previousConfig->booster, info->level) : "0");
    if (UIElement* layer = newLayer.get()) layer->ShowBool(!info->previousConfig);
    if (engine::Text* text = descriptionText.get()) text->text(ItemDisplayBoosterUI::GetStatName(booster.StatID));
}

void ItemDisplayBoosterUpRank::describe(engine::FieldList<ItemDisplayBoosterUpRank>& f) {
    f.field("iconStat", &ItemDisplayBoosterUpRank::iconStat);
    f.field("descriptionText", &ItemDisplayBoosterUpRank::descriptionText);
    f.field("valuePrevious", &ItemDisplayBoosterUpRank::valuePrevious);
    f.field("valueNow", &ItemDisplayBoosterUpRank::valueNow);
    f.field("newLayer", &ItemDisplayBoosterUpRank::newLayer);
}

ENGINE_KIND(ItemDisplayBoosterUpRank);

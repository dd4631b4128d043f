/*
 * Turns one stat change into a signed, coloured line with the stat's icon. setData takes the
 * wording from Text, which scales percent stats and gets the name through GetStatName.
 */
#include "heroes/StatModifyItemUI.h"

#include "data/stats/StatCollection.h"
#include "engine/data/Kinds.h"
#include "heroes/EquipmentRules.h"

std::string StatModifyItemUI::GetStatName(const std::string& statId) {
    StatItem* stat = StatCollection::GetStat(statId);
    // An unknown id leaves the line with its number and no name.
    return stat ? stat->Name() : "";
}

std::string StatModifyItemUI::Text(const StatModifyInfo& info) {
    const bool percent = info.stat && info.stat->percent;
    // Percent stats hold fractions: a change of -0.05 is shown as -5 with "%" after it.
    const float shown = percent ? info.changeValue * 100.0f : info.changeValue;
    // Only the plus is added here; a minus has to come with the number itself, and zero gets no
    // sign.
    return std::string(info.changeValue > 0 ? "+" : "") + EquipmentRules::NumberText(shown) + (percent ? "%" : "") +
           " " + GetStatName(info.stat ? info.stat->ID : "");
}

void StatModifyItemUI::setData(std::shared_ptr<StatModifyInfo> info) {
    BaseItem::setData(info);
    if (!info) return;
    if (engine::Text* text = valueChange.get()) {
        text->text(Text(*info));
        // Zero is not above 0, so it takes the negative colour.
        text->color(info->changeValue > 0 ? positive : negative);
    }
    if (engine::Image* image = iconStat.get()) image->sprite(info->stat ? info->stat->Icon() : nullptr);
}

void StatModifyItemUI::describe(engine::FieldList<StatModifyItemUI>& f) {
    f.field("valueChange", &StatModifyItemUI::valueChange);
    f.field("iconStat", &StatModifyItemUI::iconStat);
    f.field("positive", &StatModifyItemUI::positive);
    f.field("negative", &StatModifyItemUI::negative);
}

void BoxModifyStatUI::describe(engine::FieldList<BoxModifyStatUI>& f) {
    f.field("attachMent", &BoxModifyStatUI::attachMent);
    f.field("itemTemplate", &BoxModifyStatUI::itemTemplate);
    f.field("findExistData", &BoxModifyStatUI::findExistData);
}

ENGINE_KIND(StatModifyItemUI);
ENGINE_KIND(BoxModifyStatUI);

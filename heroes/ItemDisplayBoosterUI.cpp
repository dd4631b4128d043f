/*
 * Turns one bonus into a line of text, icon and rank marks. setData picks one of three layouts: a
 * use effect, a change to the equipment's base stat, or a stat bonus of its own. Each layout
 * switches the parts it doesn't use off, because a row may be redrawn with another kind of bonus.
 * Lock, frames and toggle are then updated the same way for all three, and the toggle depends on
 * the lock's state.
 */
#include "heroes/ItemDisplayBoosterUI.h"

#include <cmath>

#include "data/ProgressValue.h"
#include "data/stats/StatCollection.h"
#include "engine/core/Format.h"
#include "engine/data/Kinds.h"
#include "heroes/EquipmentRules.h"

namespace {
// A modifier without a value curve counts as 0 at every level.
double valueAt(const StatModifer& m, int level) { return m.value ? m.value->GetValueLevel(level) : 0.0; }
void showPart(engine::Component* c, bool on) {
    if (c) c->sceneObject().setActive(on);
}
}  // namespace

std::string BoosterValueText(const StatSelectorModifer& booster, int level) {
    const StatItem* stat = booster.statItem();
    const bool percent = stat && stat->percent;
    const double v = valueAt(booster._modifer, level);
    if (booster._modifer.statModType == StatModType::Flat)
        return "+" + EquipmentRules::NumberText(percent ? v * 100 : v) + (percent ? "%" : "");
    return "+" + EquipmentRules::NumberText(v * 100) + "%";
}

// An unknown stat id gives an empty name, so callers need no check of their own.
std::string ItemDisplayBoosterUI::GetStatName(const std::string& statId) {
    StatItem* stat = StatCollection::GetStat(statId);
    return stat ? stat->Name() : "";
}

void ItemDisplayBoosterUI::setData(std::shared_ptr<BoosterInfo> info) {
    BaseItem::setData(info);
    // A null bonus leaves the widgets as they were last drawn.
    if (!info) return;
    engine::Text* description = descriptionText.get();
    const StatSelectorModifer& booster = info->config.booster;
    if (info->typeBooster == TypeBooster::ITEM_CONTROLLER) {
        if (engine::Text* label = abilityLabel.get()) {
            showPart(label, true);
            label->text(info->controller ? info->controller->Description() : "");
        }
        showPart(description, false);
        showPart(statLabel.get(), false);
        showPart(iconStat.get(), false);
        if (description) description->text("");
    } else if (info->baseEquipmentBooster) {
        const double v = valueAt(info->baseModifier, info->level);
        std::string text;
        // The type decides how the number reads. At 0.25, PercentMult gives "+25% ", while
        // PercentAdd adds 1 first and gives "+125% ". Both drop any fraction of a percent.
        switch (info->baseModifier.statModType) {
            case StatModType::PercentMult:
                text = "+" + engine::toString(static_cast<int>(std::trunc(v * 100))) + "% ";
                break;
            case StatModType::PercentAdd:
                text = "+" + engine::toString(static_cast<int>(std::trunc((v + 1) * 100))) + "% ";
                break;
            case StatModType::Flat:
                text = "+" + EquipmentRules::NumberText(info->baseModifier.Value() * 100) + " ";
                break;
            default: break;
        }
        if (engine::Text* label = abilityLabel.get()) {
            showPart(label, true);
            label->text(text + " equipment base stat(" + GetStatName(booster.StatID) + ")");
        }
        showPart(statLabel.get(), false);
        showPart(iconStat.get(), false);
        showPart(description, false);
        if (description) description->text(text);
    } else {
        const StatItem* stat = booster.statItem();
        const std::string name = GetStatName(booster.StatID);
        // The name goes into the value text only when there is no separate stat label: "+5%
        // Critical" without one, otherwise "+5%" here and "Critical" in the label.
        const std::string text = BoosterValueText(booster, info->level) + " " + (statLabel ? "" : name);
        if (engine::Image* image = iconStat.get()) image->sprite(stat ? stat->Icon() : nullptr);
        showPart(abilityLabel.get(), false);
        if (engine::Text* label = statLabel.get()) {
            showPart(label, true);
            label->text(name);
        }
        showPart(iconStat.get(), true);
        showPart(description, true);
        if (description) description->text(text);
    }
    if (engine::SceneObject* lock = lockIcon.get(); lock && info->mainSlot) {
        const int stackRank = info->mainSlot->GetRank();
        // Unlocking needs a stack rank strictly above the bonus's rank and a sub-rank of at least
        // rankLevel. For a bonus of rank 2 and rankLevel 1, a stack of rank 3 with sub-rank 1 is
        // unlocked, while rank 2 stays locked at any sub-rank.
        lock->setActive(stackRank <= info->rank || info->mainSlot->GetRank1() < info->rankLevel);
    }
    for (const auto& frame : rankFrame)
        if (frame) frame->setFrameIndex(info->rank);
    // Must come after the lock is updated, since it reads the lock's active state. A row without a
    // lock icon can always be toggled.
    if (engine::Button* button = toggle.get()) button->interactable(!lockIcon || !lockIcon->activeSelf());
    if (ImageSpritePicker* picker = levelRank.get()) picker->setFrameIndex(info->rankLevel);
}

void ItemDisplayBoosterUI::describe(engine::FieldList<ItemDisplayBoosterUI>& f) {
    f.field("iconStat", &ItemDisplayBoosterUI::iconStat);
    f.field("descriptionText", &ItemDisplayBoosterUI::descriptionText);
    f.field("statLabel", &ItemDisplayBoosterUI::statLabel);
    f.field("abilityLabel", &ItemDisplayBoosterUI::abilityLabel);
    f.field("rankFrame", &ItemDisplayBoosterUI::rankFrame);
    f.field("levelRank", &ItemDisplayBoosterUI::levelRank);
    f.field("lockIcon", &ItemDisplayBoosterUI::lockIcon);
    f.field("rankIcon", &ItemDisplayBoosterUI::rankIcon);
    f.field("toggle", &ItemDisplayBoosterUI::toggle);
}

ENGINE_KIND(ItemDisplayBoosterUI);

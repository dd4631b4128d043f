/*
 * Builds the text of a buff card from its live numbers and checks its repeating effects once the
 * item's data is loaded. The description pattern comes from EquipmentItem, and the boosters and
 * controllers supply the texts for its placeholders.
 */
#include "battle/cards/BuffItem.h"

#include <vector>

#include "battle/cards/CardText.h"
#include "battle/cards/HeroCards.h"
#include "data/inventory/IBaseUseItemController.h"
#include "engine/core/Log.h"
#include "engine/data/Kinds.h"

namespace Trovek {

std::string BuffItem::Description() const {
    std::string text = EquipmentItem::Description();
    const std::vector<StatModiferConfig> boosters = CharacterStatsBooster();
    if (text.find("{0}") == std::string::npos || (boosters.empty() && useItemControllers.empty())) return text;
    std::vector<std::string> texts;
    for (const StatModiferConfig& booster : boosters) texts.push_back(CardNumber(booster.GetNumberAtLevel(0)));
    // Controllers are numbered after the boosters: with two boosters, the first controller fills
    // "{2}". A null controller still adds an empty text, which keeps the numbers of those behind
    // it.
    for (const auto& controller : useItemControllers)
        texts.push_back(controller ? controller->ToString() : std::string());
    return FormatCardText(text, texts, ID);
}

void BuffItem::onAfterLoad() {
    EquipmentItem::onAfterLoad();
    // Only an interval without operations is judged here, because one with operations may depend
    // on the hero's stats, which EffectImpactOverTime passes in at run time.
    for (size_t i = 0; i < useItemControllers.size(); ++i)
        if (auto* repeat = dynamic_cast<EffectImpactOverTime*>(useItemControllers[i].get()))
            if (!repeat->timeInterval.operations && repeat->timeInterval.GetValue() <= 0)
                engine::Log::error("BuffItem " + ID + ": useItemControllers[" + std::to_string(i) +
                                   "] (EffectImpactOverTime) needs a timeInterval above 0");
}

void BuffItem::describe(engine::FieldList<BuffItem>& f) {
    f.base<EquipmentItem>();
    f.field("valueConfig", &BuffItem::valueConfig);
    f.field("levelUnLock", &BuffItem::levelUnLock);
    f.field("loseCount", &BuffItem::loseCount);
}

}  // namespace Trovek

ENGINE_KIND(Trovek::BuffItem);

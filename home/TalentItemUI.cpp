/*
 * Turns one inventory stack into the strings of a list cell. A null or empty stack, or one whose
 * item is not a talent, yields empty strings, so a reused cell keeps nothing of its former
 * content.
 */
#include "home/TalentItemUI.h"

#include "data/inventory/ItemInstance.h"
#include "engine/data/Kinds.h"
#include "framework/StringUtils.h"
#include "heroes/TalentItem.h"

namespace {
// The level sits in the stack's extended data; when that is absent or of another type, the stack
// counts as level 1.
int levelOf(const SlotInventory& slot) {
    auto* data = dynamic_cast<const ItemInstance*>(slot.dataExtend.get());
    return data ? data->levelItem : 1;
}
}  // namespace

std::string TalentItemUI::BoosterText(const SlotInventory& slot) {
    const TalentItem* talent = slot.GetItem<TalentItem>();
    // The booster list must be checked before index 0 is read. Later boosters do not appear in the
    // text.
    if (!talent || talent->characterStatsBooster.empty()) return {};
    return StringUtils::FormartString(talent->Description(),
                                      talent->characterStatsBooster[0].GetStringAtLevel(levelOf(slot)));
}

void TalentItemUI::SetData(const std::shared_ptr<SlotInventory>& slot) {
    const TalentItem* talent = slot && !slot->Empty() ? slot->GetItem<TalentItem>() : nullptr;
    if (engine::Text* t = nameTalent.get()) t->text(talent ? talent->Name() : "");
    if (engine::Text* t = levelText.get()) t->text(talent ? "Lv." + std::to_string(levelOf(*slot)) : "");
    if (engine::Text* t = booster.get()) t->text(talent ? BoosterText(*slot) : "");
}

void TalentItemUI::describe(engine::FieldList<TalentItemUI>& f) {
    f.field("nameTalent", &TalentItemUI::nameTalent);
    f.field("booster", &TalentItemUI::booster);
    f.field("levelText", &TalentItemUI::levelText);
}

ENGINE_KIND(TalentItemUI);

#pragma once
// One cell of the talent list: the talent's name, its level "Lv.n" and its boost text (the
// talent's description with {0} = its first boost at the stack's level). An empty stack
// clears the cell.

#include <memory>

#include "data/inventory/SlotInventory.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

class TalentItemUI : public engine::Component {
public:
    engine::Ref<engine::Text> nameTalent;
    engine::Ref<engine::Text> booster;
    engine::Ref<engine::Text> levelText;

    void SetData(const std::shared_ptr<SlotInventory>& slot);
    // The boost text of a talent stack; "" without boosts.
    static std::string BoosterText(const SlotInventory& slot);

    static void describe(engine::FieldList<TalentItemUI>& f);
};

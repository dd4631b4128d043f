#pragma once
// The super chest's drop rule: every 10th opening gives rank 3; every 50th, or a draw below
// percentS, an S item at rank 3. The counter is the game manager's "CountChestS" variable.
// A rule whose S pool is empty keeps the plain drop (logged).

#include "data/inventory/CharacterEquipmentExtractConfig.h"
#include "engine/state/SharedVariable.h"

class ChestSExtractConfig : public CharacterEquipmentExtractConfig {
public:
    static constexpr const char* CountKey = "CountChestS";

    float percentS = 0.01f;
    engine::Ref<engine::SharedVariable<int>> countOpen;

    std::optional<ItemTreasureInfo> ExtractData() const override;
    // Every S item of the database worn in one of equipSlotTypes (any slot when empty).
    std::vector<CharacterEquipmentItem*> GetPoolSItem() const;

    static void describe(engine::FieldList<ChestSExtractConfig>& f);
};

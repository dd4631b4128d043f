#pragma once
// The gold chest's drop rule: the first opening gives rank 2; after that every 10th opening
// rank 3 and every 50th rank 4. The counter is the game manager's "CountChestGold" variable;
// it is written with the opening (through the purchase save) and notified after it.

#include "data/inventory/CharacterEquipmentExtractConfig.h"
#include "engine/state/SharedVariable.h"

class ChestGoldExtractConfig : public CharacterEquipmentExtractConfig {
public:
    static constexpr const char* CountKey = "CountChestGold";

    engine::Ref<engine::SharedVariable<int>> countOpen;

    std::optional<ItemTreasureInfo> ExtractData() const override;

    static void describe(engine::FieldList<ChestGoldExtractConfig>& f);
};

// Sets a chest counter silently, keeps it for the purchase save under `key` and notifies its
// listeners once the save is written.
void SetChestCounter(engine::SharedVariable<int>& counter, const char* key, int value);

#pragma once
// The normal chest's drop rule: the first two openings ever give the starter weapon
// "AmberGun" at rank 1; later ones the plain equipment drop. The counter lives in the save
// store under "CountOpenChestNormal" and stops at 2.

#include "data/inventory/CharacterEquipmentExtractConfig.h"

class ChestNormalExtractConfig : public CharacterEquipmentExtractConfig {
public:
    static constexpr const char* CountKey = "CountOpenChestNormal";

    // Read and written through the purchase save on every access.
    static int CountOpen();
    static void CountOpen(int value);

    std::optional<ItemTreasureInfo> ExtractData() const override;

    static void describe(engine::FieldList<ChestNormalExtractConfig>& f);
};

/*
 * Adds one to the shared gold chest counter per opening and overrides the rank of the inherited
 * equipment drop at set counts.
 */
#include "heroes/ChestGoldExtractConfig.h"

#include "engine/core/Log.h"
#include "engine/data/Kinds.h"
#include "heroes/PurchaseSave.h"

void SetChestCounter(engine::SharedVariable<int>& counter, const char* key, int value) {
    counter.setValueWithoutNotify(value);
    PurchaseSave::Set(key, value);
    // The callback runs later, so it holds a Ref and tests it again instead of trusting the
    // address of the variable.
    PurchaseSave::AfterCommit([ref = engine::Ref<engine::SharedVariable<int>>(&counter)] {
        if (auto* c = ref.get()) c->RaiseChanged();
    });
}

std::optional<ItemTreasureInfo> ChestGoldExtractConfig::ExtractData() const {
    engine::SharedVariable<int>* counter = countOpen.get();
    if (!counter) {
        engine::Log::error("ChestGoldExtractConfig: countOpen is not set; plain drop");
        return CharacterEquipmentExtractConfig::ExtractData();
    }
    const int count = counter->value();
    if (count == 0) {
        std::optional<ItemTreasureInfo> drop = CharacterEquipmentExtractConfig::ExtractData();
        if (drop) drop->rank = 2;
        SetChestCounter(*counter, CountKey, 1);
        return drop;
    }
    const int next = count + 1;
    // The counter moves before the draw, so an opening that yields no drop still counts.
    SetChestCounter(*counter, CountKey, next);
    std::optional<ItemTreasureInfo> drop = CharacterEquipmentExtractConfig::ExtractData();
    if (drop) {
        if (next % 10 == 0) drop->rank = 3;
        // Must come after the test for 10: at 50 both hold, and rank 4 has to overwrite rank 3.
        if (next % 50 == 0) drop->rank = 4;
    }
    return drop;
}

void ChestGoldExtractConfig::describe(engine::FieldList<ChestGoldExtractConfig>& f) {
    f.base<CharacterEquipmentExtractConfig>();
    f.field("countOpen", &ChestGoldExtractConfig::countOpen);
}

ENGINE_KIND(ChestGoldExtractConfig);
